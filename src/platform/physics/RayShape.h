#pragma once
// Where a ray first enters a shape. The ray is origin + t * direction with a unit direction and
// 0 <= t <= maxDistance. A ray that starts inside a shape does not hit it (only surfaces facing
// the ray are entered). Each test is closed-form, a few dozen flops.
#include "platform/physics/Shapes.h"

namespace engine {

struct RayShapeHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};  // outward, at the entry point
};

bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Sphere& sphere,
                   RayShapeHit& hit);
bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Box& box,
                   RayShapeHit& hit);
bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Capsule& capsule,
                   RayShapeHit& hit);
bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const WorldShape& shape,
                   RayShapeHit& hit);

}  // namespace engine
