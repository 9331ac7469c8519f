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

float TurnAngle(glm::vec2 facing, glm::vec2 target, float maxTurn) {
  // The angle from `facing` to `target` from their cross and dot products (x, z components).
  const float cross = target.x * facing.y - target.y * facing.x;
  const float dot = glm::dot(target, facing);
  const float scale = glm::dot(facing, facing) * glm::dot(target, target);
  if (scale <= 1e-12f || (dot > 0.0f && cross * cross <= kFacingTolerance * kFacingTolerance * scale)) return 0.0f;
  return std::clamp(std::atan2(cross, dot), -maxTurn, maxTurn);
}

}  // namespace engine
