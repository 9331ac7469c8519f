/*
 * Installs two callbacks on the app object, which must exist by then or nothing is connected. Each
 * looks up its menu when it is called, not when it is connected.
 */
#include "screens/dialogs/AppDialogs.h"

#include "screens/common/ScreenCalls.h"
#include "screens/dialogs/DialogATT.h"
#include "screens/dialogs/PopupRateUs.h"
#include "services/app/MyApp.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PopupUI.h"

void ConnectAppDialogs() {
  MyApp* app = MyApp::Instance();
  if (!app) return;
  app->actionShowRateUs = [] { screens::Popups()->Show<PopupRateUs>(nullptr, PopupUI::ShowType::DissmissCurrent); };
  app->actionShowDialogATT = [] {
    screens::Dialogs()->Show<DialogATT>(nullptr, DialogStack::ShowType::DissmissCurrent);
  };
}
