/*
 * Turns elapsed unscaled time into a looping scale.
 */
#include "screens/home/AttentionPulse.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void AttentionPulse::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  constexpr float kTwoPi = 6.28318531f;
  // Runs from 0 to 1 and back each period: at 0.4 s of 0.8 it is 1, giving scale 1.68.
  const float wave = period > 0.0f ? 0.5f - 0.5f * std::cos(kTwoPi * elapsed_ / period) : 0.0f;
  transform().SetLocalScale(glm::vec3(rest * (1.0f + depth * wave)));
}
