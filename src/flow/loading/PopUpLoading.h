#pragma once
// The in-game loading popup through which every level scene after the first is loaded. Its bar
// jumps to 20 %, follows the load (at most 65 % at the load's 0.9 ready mark), climbs to 100 %
// at `delay` bar lengths a second, lets the scene activate, then the popup fades out over a
// third of a second and hides. It outlives scene loads; a new LoadScence replaces the running
// load's steps. A scene that cannot be loaded is logged once (by the scene manager) and the
// scene under the popup is loaded again behind it: that scene may be a finished level whose end
// screen went away for the next one, so the player is brought back to its start (its home
// screen) rather than left on a level that is over. If that load fails too, the popup hides and
// leaves things as they are; the first scene (the services' own) is never loaded again.
//
// The steps advance on unscaled time, so a load started while the game is paused still ends.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "seams/Loading.h"
#include "ui/singletons/SingletonX.h"

class PopUpLoading : public SingletonX<PopUpLoading>, public ILoading {
  ENGINE_COMPONENT(PopUpLoading)
 public:
  // The steps of one load, in order; None between loads.
  enum class Step { None, Start, Follow, Finish, FadeOut };

  engine::Ref<engine::UiImage> process;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // The current step of the load; run every frame while it is not None.
  Step actionUpdate = Step::None;

  // The registered popup is the game's loading provider.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void LoadScence(const std::string& name, std::function<void()> completeLoading, float delay) override;
  bool IsLoading() const override { return actionUpdate != Step::None; }

  // The popup object with its canvas, background, bar and caption, registered and kept across
  // scene loads; inactive until the first load.
  static PopUpLoading* Create();

 private:
  void StepStart();
  void StepFollow();
  void StepFinish();
  void StepFadeOut();
  void Fail();
  void Close();
  void SetFill(float amount);

  // The load under way: its scene, what runs when the bar is full, the bar's climbing rate.
  std::string name_;
  std::function<void()> completeLoading_;
  float delay_ = 1.0f;
  bool returning_ = false;  // this load brings back the scene another load failed to replace
  std::shared_ptr<engine::AsyncOperation> async;
};
