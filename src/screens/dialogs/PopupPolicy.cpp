/*
 * Records the consent in two places, a plain preference and the player data, before the dialog
 * closes.
 */
#include "screens/dialogs/PopupPolicy.h"

#include "platform/storage/PlayerPrefs.h"
#include "progression/prefs/PrefData.h"
#include "screens/common/ScreenCalls.h"
#include "services/app/MyApp.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "ui/menus/DialogStack.h"

void PopupPolicy::OnEnable() { isAwayShow = true; }

void PopupPolicy::OpenUrlPrivacy() { GameHelper::OpenUrl(Config::LINK_POLICY); }

void PopupPolicy::OpenUrlTerms() { GameHelper::OpenUrl(Config::LINK_TERMS); }

void PopupPolicy::Accept() {
  engine::PlayerPrefs::SetInt(Config::KEY_POLICY, 1);
  PrefData::Data::AcceptPolicy(true);
  screens::Dialogs()->Hide<PopupPolicy>(nullptr);
  // Accepting moves the app on only when mOpenAtt is 1; with another value, or no app object, it
  // just stores and closes.
  if (MyApp* app = MyApp::Instance(); app && app->mOpenAtt == 1) app->ActionATT();
}
