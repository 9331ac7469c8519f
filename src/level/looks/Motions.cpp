/*
 * Per-frame motions: Spin adds to the current rotation, while the swing and the chop set an
 * absolute pose from their animator's phase, so they do not drift.
 */
#include "level/looks/Motions.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

engine::Animator* OwnAnimator(engine::Component& self, engine::Ref<engine::Animator>& cache) {
  // The lookup is repeated on later calls until an animator is found.
  if (!cache) cache = self.gameObject().GetComponent<engine::Animator>();
  return cache.get();
}

}  // namespace

void Spin::Update() {
  const float angle = glm::radians(degreesPerSecond * engine::Time::deltaTime());
  // The axis must not have zero length, or normalize yields NaN.
  transform().SetLocalRotation(transform().localRotation() * glm::angleAxis(angle, glm::normalize(axis)));
}

engine::Animator* AnimatorSwing::Body() { return OwnAnimator(*this, animator_); }

void AnimatorSwing::Update() {
  const engine::Animator* body = Body();
  if (!body || !body->isActiveAndEnabled()) return;
  // With an amplitude of 60 the angle is 60 at phase 0, 0 at 0.25 and -60 at 0.5.
  const float angle = glm::radians(amplitudeDegrees) * std::cos(kTwoPi * body->phase());
  transform().SetLocalRotation(glm::angleAxis(angle, glm::normalize(axis)));
}

// For example, phase 0.125 gives 0.5, 0.3 gives 1 and 0.7 gives 0.5 again.
float AnimatorChop::Drop(float phase) {
  if (phase < 0.25f) return phase / 0.25f;
  if (phase < 0.4f) return 1.0f;
  return 1.0f - (phase - 0.4f) / 0.6f;
}

void AnimatorChop::Update() {
  const engine::Animator* body = OwnAnimator(*this, animator_);
  const float drop = body && body->isActiveAndEnabled() ? Drop(body->phase()) : 0.0f;
  transform().SetLocalPosition(restPosition - glm::vec3(0.0f, depth * drop, 0.0f));
}
