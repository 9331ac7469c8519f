/*
 * Every frame Update advances one shared age and places each child from a closed formula of index
 * and age, so nothing accumulates per piece and a throw repeats exactly.
 */
#include "level/effects/Confetti.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

// A fixed share in 0..1 for piece `index` and salt `salt`.
float Share(int index, int salt) {
  const float x = std::sin(static_cast<float>(index) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
  return x - std::floor(x);
}

}  // namespace

// Each piece keeps to its own sector of the circle, shifted within it by its share. With speed 5
// the drift across nears at most 3 units, and a piece thrown up at 5 is at 10 - 10.8 = -0.8 after
// 2 seconds.
glm::vec3 Confetti::Offset(int index, int count, float age) const {
  const float angle = 6.2831853f * (static_cast<float>(index) + Share(index, 1)) / static_cast<float>(std::max(count, 1));
  const float out = speed * (0.6f + 0.6f * Share(index, 2));
  const float up = speed * (0.55f + 0.45f * Share(index, 3));
  // Air slows the drift across; the fall is slowed too, so pieces flutter down.
  const float across = out * (1.0f - std::exp(-2.0f * age)) / 2.0f;
  const float height = up * age - 0.5f * gravity * 0.6f * age * age;
  return {std::cos(angle) * across, height, std::sin(angle) * across};
}

void Confetti::Update() {
  age_ += engine::Time::deltaTime();
  // The remainder carries over, so age 2.03 becomes 0.03; a period of 0 never restarts the throw.
  if (period > 0.0f && age_ >= period) age_ = std::fmod(age_, period);
  const int count = transform().childCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform* piece = transform().GetChild(i);
    piece->SetLocalPosition(Offset(i, count, age_));
    const float turn = spin * age_ * (0.5f + Share(i, 4));
    piece->SetLocalEulerAngles({turn, turn * 0.7f, 0.0f});
  }
}
