#pragma once
// The steering rules of a navigation agent, as plain functions on the ground plane (x, z).
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// The velocity an agent wants in order to arrive at a goal `offset` away (goal minus position;
// the goal has already made this frame's move) that moves at `goalVelocity`: it keeps pace with
// the goal and closes the gap at up to `maxSpeed`, slowing down so that braking at
// `acceleration` ends the approach `stoppingDistance` from the goal without passing it in a
// step of `dt` seconds. Within `stoppingDistance` it only keeps pace. Never faster than
// `maxSpeed`.
glm::vec2 ArriveVelocity(glm::vec2 offset, glm::vec2 goalVelocity, float maxSpeed, float acceleration,
                         float stoppingDistance, float dt);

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

// The turn about +y (radians, positive from +z towards +x) that brings the ground direction
// `facing` round towards `target` by at most `maxTurn`, the short way; 0 when it already faces
// it or either direction is degenerate.
float TurnAngle(glm::vec2 facing, glm::vec2 target, float maxTurn);

}  // namespace engine
