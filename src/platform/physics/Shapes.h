#pragma once
// World-space shapes that the contact step and the queries work on. Plain data, no behaviour
// beyond small conversions; the tests between them live in Overlap.h.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box, Capsule };

// Axis-aligned bounds. Touching faces count as overlapping.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // Without short-circuits: one well-predicted branch for the caller instead of six.
  bool Overlaps(const Aabb& other) const {
    return (min.x <= other.max.x) & (other.min.x <= max.x) & (min.y <= other.max.y) & (other.min.y <= max.y) &
           (min.z <= other.max.z) & (other.min.z <= max.z);
  }
};

struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

// An oriented box: `axis` are orthonormal, `halfExtents` measured along them.
struct Box {
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 halfExtents{0.0f};
};

// All points within `radius` of the segment p0-p1.
struct Capsule {
  glm::vec3 p0{0.0f};
  glm::vec3 p1{0.0f};
  float radius = 0.0f;
};

// One collider's shape in world space, in one layout for all kinds so the per-frame arrays stay
// flat. Sphere: center, radius. Box: center, axis, halfExtents. Capsule: center, axis[0] (unit
// direction of its segment), halfExtents.x (half the segment length), radius.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 halfExtents{0.0f};
  float radius = 0.0f;

  Sphere AsSphere() const { return {center, radius}; }
  Box AsBox() const { return {center, {axis[0], axis[1], axis[2]}, halfExtents}; }
  Capsule AsCapsule() const {
    const glm::vec3 half = axis[0] * halfExtents.x;
    return {center - half, center + half, radius};
  }
  Aabb Bounds() const;
};

inline Aabb WorldShape::Bounds() const {
  glm::vec3 extent;
  switch (kind) {
    case ShapeKind::Sphere:
      extent = glm::vec3(radius);
      break;
    case ShapeKind::Box:
      extent = glm::abs(axis[0]) * halfExtents.x + glm::abs(axis[1]) * halfExtents.y +
               glm::abs(axis[2]) * halfExtents.z;
      break;
    case ShapeKind::Capsule:
    default:
      extent = glm::abs(axis[0]) * halfExtents.x + glm::vec3(radius);
      break;
  }
  return {center - extent, center + extent};
}

}  // namespace engine
