#include "app/ScreenPreview.h"

#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "screens/hud/CanvasController.h"

namespace throng::app {

void ScreenPreview::Step(engine::World&) {
  if (done_ || screen_.empty() || !CrowedCtrl::Ins || !GameMananger::Ins) return;
  CanvasController* hud = CanvasController::Instance();
  if (!hud) return;
  done_ = true;
  if (screen_ == "win") {
    GameMananger::StartGame();
    GameMananger::CompleteLevel(150);
  } else if (screen_ == "lose") {
    GameMananger::StartGame();
    GameMananger::EndGame();
  } else if (screen_ == "shop") {
    hud->OnClickBtnShop();
  }
}

}  // namespace throng::app
