#pragma once
// Swings its object about the screen axis while enabled: z angle = amplitude x sin(2 pi t /
// period), t counted in unscaled seconds from the moment it was last enabled, so the win screen's
// arrow starts upright and swings the same way on every run. Disabling it leaves the arrow where
// it is.
#include "platform/scene/Component.h"

class ArrowSwing : public engine::Component {
  ENGINE_COMPONENT(ArrowSwing)

 public:
  float amplitude = 60.0f;  // degrees each side of upright
  float period = 1.6f;      // seconds for a swing there and back

  ArrowSwing() = default;
  // The angle t seconds into the swing, degrees in -amplitude..amplitude.
  float AngleAt(float seconds) const;
  float elapsed() const { return elapsed_; }

  void OnEnable() override;
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};
