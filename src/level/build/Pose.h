#pragma once
// Where a level object goes: a world position and a rotation facing along the track, and the
// name its object carries (the debug log names the object on every contact).
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::string name;
};
