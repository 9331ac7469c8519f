#pragma once
// The level progress display: the current and the next level number at the ends of a bar whose
// fill follows how far along the track the crowd has come.
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class LevelProgress : public engine::Component {
  ENGINE_COMPONENT(LevelProgress)

 public:
  engine::Ref<engine::UiImage> fill;  // a horizontally filled image
  engine::Ref<engine::Text> txtCurrent, txtNext;

  LevelProgress() = default;
  void Fields(auto& v) {
    v(fill, txtCurrent, txtNext);
  }

  // Share of the track behind the crowd, 0..1 (0 without a crowd).
  static float TrackShare();

  // O(1): reads the crowd's distance and the stored level.
  void LateUpdate() override;

 private:
  int shownLevel_ = -1;
};
