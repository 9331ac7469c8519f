/*
 * Finds where a ray first enters a sphere, box or capsule, and gives the distance and the outward
 * surface normal there. The WorldShape overload picks the solver by kind, and the capsule solver
 * reuses the sphere one for its caps. The direction must be unit length: the sphere quadratic
 * leaves out its leading coefficient, and ray parameters are returned as distances. A ray that
 * starts inside a shape misses it. The hit is written only on success, so a miss leaves the
 * caller's earlier result intact.
 */
#include "platform/physics/RayShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Overlap.h"

namespace engine {

namespace {

// Entry parameter of the ray into a sphere, or a negative value when it misses or starts inside.
float EnterSphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center, float radius) {
  const glm::vec3 m = origin - center;
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0f) return -1.0f;  // inside or on the surface
  const float b = glm::dot(m, direction);
  if (b > 0.0f) return -1.0f;  // outside and pointing away
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return -1.0f;
  // Here c > 0 and b <= 0, so neither root is negative and the smaller one is the entry. Aimed at
  // the centre of a radius 1 sphere from 5 away: b = -5, c = 24, discriminant 1, t = 4.
  return -b - std::sqrt(discriminant);
}

}  // namespace

bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Sphere& sphere,
                   RayShapeHit& hit) {
  const float t = EnterSphere(origin, direction, sphere.center, sphere.radius);
  if (t < 0.0f || t > maxDistance) return false;
  hit.distance = t;
  hit.normal = glm::normalize(origin + direction * t - sphere.center);
  return true;
}

bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Box& box,
                   RayShapeHit& hit) {
  // Slabs in the box frame: the ray is inside all three between the largest entry and the
  // smallest exit parameter.
  const glm::vec3 offset = origin - box.center;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float p = glm::dot(offset, box.axis[i]);
    const float d = glm::dot(direction, box.axis[i]);
    const float h = box.halfExtents[i];
    // Parallel to this slab, the ray never crosses its faces: it is outside for good or
    // unconstrained by this axis. Dividing by d would give huge or undefined parameters.
    if (std::abs(d) < 1e-12f) {
      if (p < -h || p > h) return false;
      continue;
    }
    float t0 = (-h - p) / d;
    float t1 = (h - p) / d;
    float sign = -1.0f;  // entering through the -h face
    // A negative d meets the +h face first. With h = 1, p = 3, d = -1, t0 = 4 and t1 = 2 swap, so
    // the ray enters at 2 and the normal points along +axis.
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;  // starts inside, or too far
  hit.distance = enter;
  hit.normal = box.axis[enterAxis] * enterSign;
  return true;
}

bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const Capsule& capsule,
                   RayShapeHit& hit) {
  const float radius = capsule.radius;
  const glm::vec3 originGap = origin - ClosestPointOnSegment(origin, capsule.p0, capsule.p1);
  if (glm::dot(originGap, originGap) <= radius * radius) return false;  // starts inside

  // The first entry is the earliest of: the side of the cylinder between the caps, either cap.
  float best = std::numeric_limits<float>::infinity();
  const glm::vec3 segment = capsule.p1 - capsule.p0;
  const float length = glm::length(segment);
  if (length > 0.0f) {
    const glm::vec3 axis = segment / length;
    const glm::vec3 m = origin - capsule.p0;
    // Dropping the parts along the axis leaves a ray against a circle. The shortened direction is
    // no longer unit length, so this quadratic keeps its coefficient a.
    const glm::vec3 dPerp = direction - axis * glm::dot(direction, axis);
    const glm::vec3 mPerp = m - axis * glm::dot(m, axis);
    const float a = glm::dot(dPerp, dPerp);
    const float b = glm::dot(mPerp, dPerp);
    const float c = glm::dot(mPerp, mPerp) - radius * radius;
    const float discriminant = b * b - a * c;
    // When a is near zero the ray runs along the axis and can enter only through a cap.
    if (a > 1e-12f && discriminant >= 0.0f) {
      const float t = (-b - std::sqrt(discriminant)) / a;
      // The quadratic describes an endless cylinder, so a hit beyond either end is left to the
      // caps.
      const float along = glm::dot(m + direction * t, axis);
      if (t >= 0.0f && along >= 0.0f && along <= length) best = t;
    }
  }
  for (const glm::vec3& end : {capsule.p0, capsule.p1}) {
    const float t = EnterSphere(origin, direction, end, radius);
    if (t >= 0.0f && t < best) best = t;
  }
  if (!(best <= maxDistance)) return false;
  const glm::vec3 point = origin + direction * best;
  hit.distance = best;
  // Measuring from the nearest point of the segment gives the right normal on side and caps alike.
  hit.normal = glm::normalize(point - ClosestPointOnSegment(point, capsule.p0, capsule.p1));
  return true;
}

bool RayIntersects(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const WorldShape& shape,
                   RayShapeHit& hit) {
  switch (shape.kind) {
    case ShapeKind::Sphere: return RayIntersects(origin, direction, maxDistance, shape.AsSphere(), hit);
    case ShapeKind::Box: return RayIntersects(origin, direction, maxDistance, shape.AsBox(), hit);
    case ShapeKind::Capsule: return RayIntersects(origin, direction, maxDistance, shape.AsCapsule(), hit);
  }
  return false;
}

}  // namespace engine
