#include "screens/dialogs/BackKey.h"

#include "platform/input/Input.h"
#include "screens/common/ScreenCalls.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PopupUI.h"

void BackKey::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) Back();
}

bool BackKey::Back() {
  // The dialogs are drawn in front of the popups: the one on top is theirs.
  if (DialogStack* dialogs = screens::DialogsIfAny(); dialogs && dialogs->ActivingCount() > 0) {
    dialogs->Back();
    return true;
  }
  if (PopupUI* popups = screens::PopupsIfAny(); popups && popups->ActivingCount() > 0) {
    popups->Back();
    return true;
  }
  return false;
}
