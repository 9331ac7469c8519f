// World-space shapes of colliders: centre offsets, rotation, lossy scale through parents.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactTestSupport.h"

namespace {

using engine::GameObject;
using engine::WorldShape;

class PhysicsColliderShape : public ContactFixture {
 protected:
  // Computes the world shape and fails the test if the collider reports a problem. It uses EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value, so after a
  // failure the caller still gets a shape and carries on.
  WorldShape ShapeOf(const engine::Collider& collider) {
    WorldShape shape;
    std::string problem;
    EXPECT_TRUE(collider.ComputeWorldShape(shape, &problem)) << problem;
    EXPECT_TRUE(problem.empty());
    return shape;
  }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Axes may come out with either sign: a box is symmetric.
void ExpectSameLine(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  // For unit vectors the dot product is 1 when they point the same way and -1 when opposite, so
  // its absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f) << what;
}

TEST_F(PhysicsColliderShape, SphereTakesTheLargestScaleAndItsCentreFollowsTheTransform) {
  GameObject* parent = Place("Parent", {10, 0, 0});
  parent->transform().SetLocalScale({2, 3, 1});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* child = Place("Child", {0, 0, 0}, 0, &parent->transform());
  // Puts the child exactly on the parent's origin, so the expected centre depends only on the
  // parent's position and the scaled offset.
  child->transform().SetLocalPosition({0, 0, 0});
  child->transform().SetLocalScale({1, 1, 0.5f});
  auto* sphere = child->AddComponent<engine::SphereCollider>();
  sphere->radius = 0.5f;
  sphere->center = {0, 1, 0};

  const WorldShape shape = ShapeOf(*sphere);
  ExpectNear(shape.center, {10, 3, 0}, "centre: (0, 1, 0) scaled by 3 on y");
  // The combined scale is (2, 3, 0.5). A sphere cannot stretch, so the largest factor counts: 0.5
  // * 3 = 1.5. The bounds below are the centre plus and minus that.
  EXPECT_NEAR(shape.radius, 1.5f, 1e-5f);
  const engine::Aabb bounds = sphere->bounds();
  ExpectNear(bounds.min, {8.5f, 1.5f, -1.5f}, "bounds min");
  ExpectNear(bounds.max, {11.5f, 4.5f, 1.5f}, "bounds max");
}

TEST_F(PhysicsColliderShape, BoxFollowsRotationAndScalesEachAxis) {
  GameObject* object = Place("Box", {0, 5, 0});
  object->transform().SetEulerAngles({0, 0, 90});
  object->transform().SetLocalScale({2, 1, 1});
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->size = {1, 2, 3};
  box->center = {1, 0, 0};

  const WorldShape shape = ShapeOf(*box);
  ExpectSameLine(shape.axis[0], {0, 1, 0}, "local x now points up");
  ExpectSameLine(shape.axis[1], {1, 0, 0}, "local y now points sideways");
  ExpectSameLine(shape.axis[2], {0, 0, 1}, "local z unchanged");
  // Half of size times scale on each local axis: 1 * 2 / 2, 2 * 1 / 2 and 3 * 1 / 2.
  ExpectNear(shape.halfExtents, {1, 1, 1.5f}, "half extents");
  // The offset becomes 2 along local x, which the rotation turned to point up, so y is 5 + 2 = 7.
  ExpectNear(shape.center, {0, 7, 0}, "centre offset 1 along local x, scaled by 2");
  const engine::Aabb bounds = shape.Bounds();
  ExpectNear(bounds.max - bounds.min, {2, 2, 3}, "bounds size");
}

TEST_F(PhysicsColliderShape, CapsuleRunsAlongItsDirectionAndBecomesASphereWhenShort) {
  GameObject* object = Place("Capsule", {0, 0, 0});
  object->transform().SetLocalScale({1, 2, 3});
  auto* capsule = object->AddComponent<engine::CapsuleCollider>();
  capsule->direction = 2;
  capsule->radius = 0.5f;
  capsule->height = 2;

  WorldShape shape = ShapeOf(*capsule);
  EXPECT_NEAR(shape.radius, 1.0f, 1e-5f) << "radius scaled by the larger of x and y";
  // Half the world height less the radius: 6 / 2 - 1 = 2. The capsule's line is kept in axis[0]
  // and halfExtents.x whichever local direction it runs along.
  EXPECT_NEAR(shape.halfExtents.x, 2.0f, 1e-5f) << "height 6 in the world, less the two caps";
  ExpectSameLine(shape.axis[0], {0, 0, 1}, "along z");
  const engine::Capsule segment = shape.AsCapsule();
  // The segment joins the centres of the two caps, so it is twice the half extent and leaves the
  // caps out.
  EXPECT_NEAR(std::abs(segment.p1.z - segment.p0.z), 4.0f, 1e-5f);

  capsule->height = 1.5f;  // world height 4.5: half of it less the radius
  shape = ShapeOf(*capsule);
  EXPECT_NEAR(shape.halfExtents.x, 1.25f, 1e-5f);
  capsule->height = 0.5f;  // world height 1.5 < 2 x radius: a sphere
  shape = ShapeOf(*capsule);
  // 1.5 / 2 - 1 would be -0.25; the half extent stops at exactly 0 instead of going negative.
  EXPECT_EQ(shape.halfExtents.x, 0.0f);
}

TEST_F(PhysicsColliderShape, MirroredAndSkewedScalesStillGiveProperShapes) {
  // A crowd member mirrored on z (as when it changes sides): the centre offset mirrors too.
  GameObject* mirrored = Place("Mirrored", {0, 0, 0});
  mirrored->transform().SetLocalScale({1, 1, -1});
  auto* sphere = mirrored->AddComponent<engine::SphereCollider>();
  sphere->center = {0, 0, 1};
  ExpectNear(ShapeOf(*sphere).center, {0, 0, -1}, "mirrored centre");
  auto* mirroredBox = Place("MirroredBox", {0, 0, 0})->AddComponent<engine::BoxCollider>();
  mirroredBox->transform().SetLocalScale({1, -2, 1});
  ExpectNear(ShapeOf(*mirroredBox).halfExtents, {0.5f, 1, 0.5f}, "mirrored half extents stay positive");

  // A rotated child of a non-uniformly scaled parent is skewed; the box gets orthonormal axes.
  GameObject* parent = Place("Stretched", {0, 0, 0});
  // Stretching x by 4 after the child's 30 degree turn sends its x axis to about (3.46, 0.5) and
  // its y axis to (-2, 0.87), which are no longer at right angles.
  parent->transform().SetLocalScale({4, 1, 1});
  GameObject* child = Place("Turned", {0, 0, 0}, 0, &parent->transform());
  child->transform().SetLocalEulerAngles({0, 0, 30});
  auto* box = child->AddComponent<engine::BoxCollider>();
  const WorldShape shape = ShapeOf(*box);
  // The pairs 0-1, 1-2 and 2-0 cover every combination of the three axes.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::dot(shape.axis[i], shape.axis[i]), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(shape.axis[i], shape.axis[(i + 1) % 3]), 0.0f, 1e-4f);
  }
}

}  // namespace
