/*
 * Turns elapsed unscaled time into a z angle, starting again from zero when enabled.
 */
#include "screens/ends/ArrowSwing.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

float ArrowSwing::AngleAt(float seconds) const {
  if (period <= 0.0f) return 0.0f;
  constexpr float kTwoPi = 6.28318531f;
  // With the defaults, 0.4 s is a quarter of the period and gives 60 degrees; 1.2 s gives -60.
  return amplitude * std::sin(kTwoPi * seconds / period);
}

void ArrowSwing::OnEnable() {
  elapsed_ = 0.0f;
  transform().SetLocalEulerAngles({0.0f, 0.0f, AngleAt(0.0f)});
}

void ArrowSwing::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  transform().SetLocalEulerAngles({0.0f, 0.0f, AngleAt(elapsed_)});
}
