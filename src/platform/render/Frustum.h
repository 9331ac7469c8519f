#pragma once
// The six planes of what a camera sees, taken from its projection times view matrix (GL clip
// space, z in -1..1), for skipping things wholly outside the picture. Pure maths: works headless.
#include <array>

#include <glm/glm.hpp>

namespace engine {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // True when a sphere of `radius` round `centre` (world space) lies wholly outside one of the
  // planes. Cost: six dot products.
  bool SphereOutside(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : planes_)
      if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return true;
    return false;
  }

 private:
  std::array<glm::vec4, 6> planes_;  // inward normals, unit length: left, right, bottom, top, near, far
};

}  // namespace engine
