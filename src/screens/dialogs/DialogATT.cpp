/*
 * Passes the player's answer to the app object, then hides the dialog, which closes even without
 * an app object.
 */
#include "screens/dialogs/DialogATT.h"

#include "platform/storage/PlayerPrefs.h"
#include "screens/common/ScreenCalls.h"
#include "services/app/MyApp.h"
#include "ui/menus/DialogStack.h"

void DialogATT::OnEnable() { isAwayShow = true; }

void DialogATT::OnYesClick() {
  if (MyApp* app = MyApp::Instance()) app->RequestATT();
  screens::Dialogs()->Hide<DialogATT>(nullptr);
}

void DialogATT::OnNoThankClick() {
  // The first refusal reads 0, stores 1 and takes OpenTrackATT(0); the second stores 2 and takes
  // RequestATT.
  const int refusals = engine::PlayerPrefs::GetInt(KEY_COUNT_NO_ATT, 0) + 1;
  engine::PlayerPrefs::SetInt(KEY_COUNT_NO_ATT, refusals);
  if (MyApp* app = MyApp::Instance()) {
    if (refusals > 1) app->RequestATT();
    else app->OpenTrackATT(0);
  }
  screens::Dialogs()->Hide<DialogATT>(nullptr);
}
