#include "platform/nav/Steering.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Directions closer than this (the sine of a quarter of a degree) already face each other: a
// turn that small cannot be seen, and skipping it spares a crowd jostling in formation the
// rotation of every member every step.
constexpr float kFacingTolerance = 0.00436f;
}  // namespace

glm::vec2 ArriveVelocity(glm::vec2 offset, glm::vec2 goalVelocity, float maxSpeed, float acceleration,
                         float stoppingDistance, float dt) {
  const float distance = glm::length(offset);
  const float gap = distance - stoppingDistance;
  if (gap <= 0.0f || dt <= 0.0f) return ClampLength(goalVelocity, maxSpeed);
  // The goal has already made this frame's move: keeping pace covers goalVelocity * dt of the
  // offset, and the rest is closed on top of that.
  const glm::vec2 rest = offset - goalVelocity * dt;
  const float restLength = glm::length(rest);
  glm::vec2 desired = goalVelocity;
  if (restLength > 1e-6f) {
    // Closing speed from which braking at `acceleration`, one step of dt at a time, still ends
    // the approach at the stopping distance (the step-by-step form of sqrt(2 a gap)).
    const float restGap = std::max(restLength - stoppingDistance, 0.0f);
    const float half = 0.5f * acceleration * dt;
    const float closing = std::sqrt(half * half + 2.0f * acceleration * restGap) - half;
    desired += rest * (std::min(maxSpeed, closing) / restLength);
  }
  // Never pass the stopping point within this step.
  const glm::vec2 direction = offset / distance;
  const float along = glm::dot(desired, direction);
  if (along > gap / dt) desired -= direction * (along - gap / dt);
  return ClampLength(desired, maxSpeed);
}

float TurnAngle(glm::vec2 facing, glm::vec2 target, float maxTurn) {
  // The angle from `facing` to `target` from their cross and dot products (x, z components).
  const float cross = target.x * facing.y - target.y * facing.x;
  const float dot = glm::dot(target, facing);
  const float scale = glm::dot(facing, facing) * glm::dot(target, target);
  if (scale <= 1e-12f || (dot > 0.0f && cross * cross <= kFacingTolerance * kFacingTolerance * scale)) return 0.0f;
  return std::clamp(std::atan2(cross, dot), -maxTurn, maxTurn);
}

}  // namespace engine
