/*
 * Opens one named screen, once, as soon as the level takes input and the HUD exists; until then
 * each call returns and the next frame tries again. Win and lose are reached by starting and
 * ending the game, the others through the HUD, the app services or the dialog stacks.
 */
#include "app/ScreenPreview.h"

#include "app/LevelInput.h"
#include "flow/GameMananger.h"
#include "screens/common/ScreenCalls.h"
#include "screens/dialogs/DialogATT.h"
#include "screens/dialogs/PopupPolicy.h"
#include "screens/dialogs/PopupRateUs.h"
#include "screens/hud/CanvasController.h"
#include "services/app/MyApp.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PopupUI.h"

namespace throng::app {

void ScreenPreview::Step(engine::World&) {
  if (done_ || screen_.empty() || !LevelTakesInput()) return;
  CanvasController* hud = CanvasController::Instance();
  if (!hud) return;
  // Set before the name is looked at, so a name that matches no branch also ends the attempts.
  done_ = true;
  // A first launch asks for the policy first; every other screen is pictured past it.
  DialogStack* dialogs = screens::DialogsIfAny();
  // Without a dialog stack the policy is null too, so the checks below never reach a null dialogs
  // pointer.
  PopupPolicy* policy = dialogs ? dialogs->GetPanelByName<PopupPolicy>() : nullptr;
  if (screen_ == "policy") {
    if (!policy || !dialogs->Activing(policy))
      screens::Dialogs()->Show<PopupPolicy>(nullptr, DialogStack::ShowType::DissmissCurrent);
    return;
  }
  if (policy && dialogs->Activing(policy)) policy->Accept();
  if (screen_ == "win") {
    GameMananger::StartGame();
    GameMananger::CompleteLevel(150);
  } else if (screen_ == "lose") {
    GameMananger::StartGame();
    GameMananger::EndGame();
  } else if (screen_ == "shop") {
    hud->OnClickBtnShop();
  } else if (screen_ == "settings") {
    hud->OnClickBtnSetting();
  } else if (screen_ == "rate") {
    // As the app services offer it (through the same call), or directly without them.
    MyApp* app = MyApp::Instance();
    // The service may exist with no action set, so both are tested before the call.
    if (app && app->actionShowRateUs) app->actionShowRateUs();
    else screens::Popups()->Show<PopupRateUs>(nullptr, PopupUI::ShowType::DissmissCurrent);
  } else if (screen_ == "att") {
    MyApp* app = MyApp::Instance();
    if (app && app->actionShowDialogATT) app->actionShowDialogATT();
    else screens::Dialogs()->Show<DialogATT>(nullptr, DialogStack::ShowType::DissmissCurrent);
  }
}

}  // namespace throng::app
