#pragma once
// The tunable values of a navigation agent, as a designer sets them.

namespace engine {

struct NavAgentSettings {
  float speed = 3.5f;             // top speed, world units per second
  float acceleration = 8.0f;      // largest change of velocity, world units per second squared
  float angularSpeed = 120.0f;    // how fast the object turns to face its velocity, degrees per second
  float radius = 0.5f;            // agents keep their centres (radius a + radius b) apart
  float stoppingDistance = 0.0f;  // the agent stops this far from its destination
};

}  // namespace engine
