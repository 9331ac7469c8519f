/*
 * Turns a collider's local sizes and its object's world matrix into a WorldShape, and joins or
 * leaves the PhysicsWorld as the component is enabled and disabled. ComputeWorldShape places the
 * centre, BuildShape fills in radius, half extents and axes for the shape kind, and the result is
 * then checked for overflow and NaN. Unusable input returns false with a reason in `problem`; a
 * shape with no extent returns false with `problem` empty.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

// Lengths at or below this count as having no direction, so they are not divided by.
constexpr float kTinyLength = 1e-12f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
// std::sqrt directly: glm::length goes through a function pointer and a library call.
float Length(const glm::vec3& v) { return std::sqrt(glm::dot(v, v)); }

// printf-style message for the ignore line (avoids chains of string temporaries).
template <class... Args>
bool Refuse(std::string* problem, const char* format, Args... args) {
  // Callers that only need the yes or no pass null and skip the formatting. snprintf cuts a
  // message at 159 characters.
  if (problem) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    *problem = text;
  }
  return false;
}

// Orthonormal axes from the matrix columns (Gram-Schmidt, which also straightens the skew a
// non-uniform parent scale gives a rotated child). False when a column has no direction.
bool AxesFromColumns(const glm::vec3 (&column)[3], const glm::vec3& scale, glm::vec3 (&axis)[3]) {
  // The third column's own direction is not used, because axis[2] comes from the cross product. A
  // mirrored scale therefore still gives right-handed axes, which describe the same box since it
  // is symmetric about its centre.
  if (scale.x <= kTinyLength || scale.y <= kTinyLength || scale.z <= kTinyLength) return false;
  axis[0] = column[0] / scale.x;
  const glm::vec3 second = column[1] - axis[0] * glm::dot(column[1], axis[0]);
  const float secondLength = Length(second);
  // Measured relative to scale.y, so a small object is not mistaken for a flattened one. Nothing
  // is left here when the second column runs parallel to the first.
  if (secondLength <= kTinyLength * scale.y) return false;
  axis[1] = second / secondLength;
  axis[2] = glm::cross(axis[0], axis[1]);
  return true;
}

}  // namespace

void Collider::OnEnable() { world().System<PhysicsWorld>().Register(*this); }

WorldSystem* Collider::RegistersWith() const { return &world().System<PhysicsWorld>(); }

void Collider::OnDisable() {
  // kNoProxy means not registered, so there is nothing to undo. Otherwise the id is cleared only
  // after Unregister has run, and also when the world has no PhysicsWorld.
  if (proxy_ == kNoProxy) return;
  if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
  proxy_ = kNoProxy;
}

bool Collider::ComputeWorldShape(WorldShape& out, std::string* problem) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  const glm::vec3 column[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  out.kind = kind_;
  // The columns carry rotation and scale: with position (5, 0, 0), a uniform scale of 2 and center
  // (0, 1, 0) the world centre is (5, 2, 0).
  out.center = glm::vec3(m[3]) + column[0] * center.x + column[1] * center.y + column[2] * center.z;
  if (!BuildShape(column, out, problem)) return false;
  // A NaN or infinity anywhere in the matrix or the centre reaches the world centre.
  if (!Finite(out.center) || !std::isfinite(out.radius) || !Finite(out.halfExtents)) {
    Describe(problem);
    return false;
  }
  // From here on false means only "no extent", and the empty text tells the caller so.
  if (problem) problem->clear();
  // One non-zero extent is enough for a box, so a box flattened on one axis still touches as a
  // plate. Spheres and capsules need a radius, whatever the capsule's length.
  if (kind_ == ShapeKind::Box) return out.halfExtents.x > 0.0f || out.halfExtents.y > 0.0f || out.halfExtents.z > 0.0f;
  return out.radius > 0.0f;
}

void Collider::Describe(std::string* problem) const {
  if (!problem) return;
  const glm::mat4& m = transform().localToWorldMatrix();
  // Both inputs are ruled out first; if they are finite, the overflow came from multiplying them.
  if (!Finite(center)) *problem = "its center is not a finite number";
  else if (!Finite(glm::vec3(m[0])) || !Finite(glm::vec3(m[1])) || !Finite(glm::vec3(m[2])) || !Finite(glm::vec3(m[3])))
    *problem = "its transform is not finite (position, rotation or scale is NaN or infinite)";
  else *problem = "its size in the world is too large to represent";
}

bool Collider::BuildShape(const glm::vec3 (&column)[3], WorldShape& out, std::string* problem) const {
  switch (kind_) {
    case ShapeKind::Sphere: {
      // The cast relies on kind_, which each concrete class passes to the base constructor.
      const auto& sphere = static_cast<const SphereCollider&>(*this);
      if (!Positive(sphere.radius))
        return Refuse(problem, "radius %g must be positive", static_cast<double>(sphere.radius));
      // Squared lengths are compared so that one square root is enough: radius 0.5 under scale (1,
      // 3, 2) gives 0.5 * sqrt(9) = 1.5.
      const float largest = std::max({glm::dot(column[0], column[0]), glm::dot(column[1], column[1]),
                                      glm::dot(column[2], column[2])});
      out.radius = sphere.radius * std::sqrt(largest);
      out.halfExtents = glm::vec3(0.0f);
      return true;
    }
    case ShapeKind::Box: {
      const auto& box = static_cast<const BoxCollider&>(*this);
      if (!Positive(box.size.x) || !Positive(box.size.y) || !Positive(box.size.z))
        return Refuse(problem, "size (%g, %g, %g) must be positive on every axis", static_cast<double>(box.size.x),
                      static_cast<double>(box.size.y), static_cast<double>(box.size.z));
      const glm::vec3 scale(Length(column[0]), Length(column[1]), Length(column[2]));
      if (!AxesFromColumns(column, scale, out.axis)) {
        // A zero scale leaves a column without direction: the rotation still has one.
        const glm::quat rotation = transform().rotation();
        out.axis[0] = rotation * glm::vec3(1, 0, 0);
        out.axis[1] = rotation * glm::vec3(0, 1, 0);
        out.axis[2] = rotation * glm::vec3(0, 0, 1);
      }
      out.halfExtents = 0.5f * box.size * scale;
      out.radius = 0.0f;
      return true;
    }
    case ShapeKind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(*this);
      // Must come before the column lookups below, which use direction as an index.
      if (capsule.direction < 0 || capsule.direction > 2)
        return Refuse(problem, "direction %d must be 0 (x), 1 (y) or 2 (z)", capsule.direction);
      if (!Positive(capsule.radius))
        return Refuse(problem, "radius %g must be positive", static_cast<double>(capsule.radius));
      if (!std::isfinite(capsule.height) || capsule.height < 0.0f)
        return Refuse(problem, "height %g must not be negative", static_cast<double>(capsule.height));
      const glm::vec3& along = column[capsule.direction];
      const glm::vec3& side1 = column[(capsule.direction + 1) % 3];
      const glm::vec3& side2 = column[(capsule.direction + 2) % 3];
      const float length = Length(along);
      // halfExtents.x holds half the distance between the cap centres: height 2 stretched by 2
      // with radius 0.5 gives 0.5 * 2 * 2 - 0.5 = 1.5.
      out.radius = capsule.radius * std::sqrt(std::max(glm::dot(side1, side1), glm::dot(side2, side2)));
      // A capsule shorter than its two caps is a sphere.
      out.halfExtents = glm::vec3(std::max(0.5f * capsule.height * length - out.radius, 0.0f), 0.0f, 0.0f);
      // A capsule squashed along its length gets a fixed unit axis instead of a division by zero.
      out.axis[0] = length > kTinyLength ? along / length : glm::vec3(0, 1, 0);
      return true;
    }
  }
  return false;
}

Aabb Collider::bounds() const {
  WorldShape shape;
  if (ComputeWorldShape(shape)) return shape.Bounds();
  const glm::vec3 position = transform().position();
  return {position, position};
}

}  // namespace engine
