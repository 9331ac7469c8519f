#pragma once
// The steering rules of a navigation agent, as plain functions on the ground plane (x, z).
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// `v` shortened to at most `maxLength`. Inline: the step calls it several times per agent.
inline glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
  const float lengthSquared = glm::dot(v, v);
  if (lengthSquared <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(lengthSquared));
}

// `velocity` changed towards `desired` by at most `maxChange` (the acceleration limit of a step).
inline glm::vec2 Accelerate(glm::vec2 velocity, glm::vec2 desired, float maxChange) {
  return velocity + ClampLength(desired - velocity, maxChange);
}

// The velocity an agent wants in order to arrive at a goal `offset` away (goal minus position;
// the goal has already made this frame's move) that moves at `goalVelocity`: it keeps pace with
// the goal and closes the gap at up to `maxSpeed`, slowing down so that braking at
// `acceleration` ends the approach `stoppingDistance` from the goal without passing it in a
// step of `dt` seconds. Within `stoppingDistance` it only keeps pace. Never faster than
// `maxSpeed`. Inline: the step calls it for every agent.
inline glm::vec2 ArriveVelocity(glm::vec2 offset, glm::vec2 goalVelocity, float maxSpeed, float acceleration,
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

// The turn about +y (radians, positive from +z towards +x) that brings the ground direction
// `facing` round towards `target` by at most `maxTurn`, the short way; 0 when it already faces
// it or either direction is degenerate.
float TurnAngle(glm::vec2 facing, glm::vec2 target, float maxTurn);

}  // namespace engine
