#pragma once
// Motions for the looks of level objects, read from an animator's state time or from the clock.
// Each writes one local transform per frame; none allocates.
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}

// Turns its object about its own `axis` at `degreesPerSecond` (a diamond's slow turn).
class Spin : public engine::Component {
  ENGINE_COMPONENT(Spin)

 public:
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float degreesPerSecond = 90.0f;

  void Update() override;
};

// Swings its object about its local `axis` by amplitude x cos(2 pi t), t the phase of its own
// animator's current state: a pendulum through the rest pose at t = 0.25 and 0.75. The pose
// stays where it is while the animator is disabled (its phase is frozen).
class AnimatorSwing : public engine::Component {
  ENGINE_COMPONENT(AnimatorSwing)

 public:
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  float amplitudeDegrees = 60.0f;

  void Update() override;

 private:
  engine::Animator* Body();
  engine::Ref<engine::Animator> animator_;
};

// Moves its object down by up to `depth` along local y with the phase of its own animator:
// a quick drop over the first quarter, a short hold at the bottom, a slow lift back (a chop).
// At phase 0, and while the animator is disabled before its first cycle, it is at rest (up).
class AnimatorChop : public engine::Component {
  ENGINE_COMPONENT(AnimatorChop)

 public:
  float depth = 2.0f;
  glm::vec3 restPosition{0.0f};

  void Update() override;
  // How far down (0..1) the chop is at `phase` (0..1).
  static float Drop(float phase);

 private:
  engine::Ref<engine::Animator> animator_;
};
