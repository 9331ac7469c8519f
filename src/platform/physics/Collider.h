#pragma once
// Colliders: the shapes through which objects notice each other. A collider takes part in the
// contact step of its world (PhysicsWorld) while it is enabled and its object active; its
// world-space shape follows the object's transform (position, rotation and scale, parents
// included) and is read afresh at every step. The object's layer decides, through the layer
// collision matrix, which other colliders it can touch.
//
// Triggers: a pair of touching colliders produces OnTriggerEnter / OnTriggerExit when at least
// one of the two is a trigger. Trigger against trigger counts too, so two level objects
// that are both triggers notice each other; two plain colliders produce nothing: there is no
// rigid-body simulation. Crowd members are meant to carry plain colliders and level objects
// triggers: the crowd then stays out of the trigger grid and only asks it.
//
// A shape with a size that cannot be (zero, negative or not a number) or on a transform that is
// not finite is ignored, with one error line per collider. A shape that a scale of zero has
// shrunk to nothing is ignored without a line: scaling in from zero is ordinary animation.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/physics/Shapes.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  // A copy (Instantiate) keeps the fields, not the registration.
  // Copies keep the shape's settings; they join the physics world when enabled. The shape
  // kind comes with the concrete type.
  void Fields(auto& v) { v(isTrigger, center); }

  // When set, touching colliders are reported to this object's components and theirs.
  bool isTrigger = false;
  // Centre of the shape in the object's local space.
  glm::vec3 center{0.0f};

  ShapeKind shapeKind() const { return kind_; }
  int layer() const { return gameObject().layer(); }

  // The shape in world space from the current transform. Returns false when the collider
  // cannot touch anything; `problem` (if given) then says why, or is left empty when the shape
  // was merely scaled to nothing. Costs one matrix read and a few dozen flops.
  bool ComputeWorldShape(WorldShape& out, std::string* problem = nullptr) const;
  // World-space bounds now (a point at the object's position when the shape is ignored).
  Aabb bounds() const;

  void OnEnable() final;
  void OnDisable() final;
  WorldSystem* RegistersWith() const final;

 protected:
  explicit Collider(ShapeKind kind) : kind_(kind) {}

 private:
  friend class PhysicsWorld;
  static constexpr uint32_t kNoProxy = ~0u;

  // Fills `out` from the world matrix columns (centre already set); false with a reason when
  // the designer's sizes are unusable.
  bool BuildShape(const glm::vec3 (&column)[3], WorldShape& out, std::string* problem) const;
  void Describe(std::string* problem) const;

  ShapeKind kind_;
  uint32_t proxy_ = kNoProxy;     // id in the physics world while registered
  bool reportedProblem_ = false;  // the ignore line was written
};

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  SphereCollider() : Collider(ShapeKind::Sphere) {}
  void Fields(auto& v) {
    Collider::Fields(v);
    v(radius);
  }
  float radius = 0.5f;  // scaled by the largest axis of the object's scale
};

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  BoxCollider() : Collider(ShapeKind::Box) {}
  void Fields(auto& v) {
    Collider::Fields(v);
    v(size);
  }
  glm::vec3 size{1.0f};  // full edge lengths in local space, scaled per axis
};

class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  CapsuleCollider() : Collider(ShapeKind::Capsule) {}
  void Fields(auto& v) {
    Collider::Fields(v);
    v(radius, height, direction);
  }
  float radius = 0.5f;  // scaled by the larger of the two axes across the capsule
  float height = 2.0f;  // end to end, caps included; scaled along `direction`
  int direction = 1;    // local axis of the capsule: 0 = x, 1 = y, 2 = z
};

}  // namespace engine
