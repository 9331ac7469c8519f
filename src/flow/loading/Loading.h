#pragma once
// The screen of the app's first scene: it hides the HUD bars, loads the first level scene with a
// half-second hold while its bar runs towards the reported progress, and once that scene is
// active brings the bars back and, until the privacy policy is accepted, opens the policy dialog.
// When the first level scene cannot be loaded (the scene manager says why), the next scene of
// the build list is loaded the same way, and so on: the game still reaches a level, whose level
// manager then loads the stored level as usual.
//
// The bar's runner: a new target below 1 is reached in the next frame; a target of 1 in six
// equal steps, or, set again every frame, by a sixth of the remaining gap per frame.
// Main thread only.
#include <memory>
#include <string>

#include "flow/loading/Scenes.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/UiImage.h"

class Loading : public engine::Component {
  ENGINE_COMPONENT(Loading)
 public:
  // The scene the app opens with, and how long it is held back at least.
  inline static const std::string kFirstScene = "Lv1";
  static constexpr float kHoldSeconds = 0.5f;

  engine::Ref<engine::UiImage> background;
  engine::Ref<engine::UiImage> progress;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ResetData();
  // The progress callback given to the scene loader.
  void ShowProgressPercent(float percent);
  void Calculate(float newTarget);
  void ShowProgressBar(bool show);

  float current() const { return current_; }

  // The first scene's screen: canvas, background, title, bar; the component on its root.
  static Loading* Create();

 private:
  engine::Routine RunProgress();
  // Starts the held load of build index `from`, or of the first scene after it that can start
  // (never the first scene itself).
  void LoadFrom(int from);
  Scenes::ProgressCallback Progress();

  std::shared_ptr<engine::AsyncOperation> load_;
  int loadIndex_ = -1;  // build index of load_'s scene

  engine::Ref<engine::Transform> progressBar;
  engine::RoutineHandle showPercent{};
  float current_ = 0.0f;
  float target_ = 0.0f;
  float step_ = 0.0f;
  float sx_ = 1.0f;
  float sy_ = 1.0f;
};
