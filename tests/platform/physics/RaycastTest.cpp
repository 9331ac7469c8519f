/*
 * Checks ray casting at two levels: first the ray against a single sphere, box or capsule, then a
 * query over colliders placed in a scene. The shape test calls the intersection functions directly
 * and compares distances and normals with values worked out by hand. The scene tests place objects
 * through the fixture, cast along z and check which object is reported and how far away it is.
 * Hits are asserted before their fields are read, because one hit record is reused from cast to
 * cast.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/RayShape.h"
#include "platform/physics/ContactTestSupport.h"

namespace {

using engine::GameObject;
using engine::RaycastHit;

class PhysicsRaycast : public ContactFixture {};

TEST(PhysicsRayShape, EntryDistanceAndNormalPerShape) {
  engine::RayShapeHit hit;
  const glm::vec3 forward(0, 0, 1);

  const engine::Sphere sphere{{0, 0, 10}, 2};
  ASSERT_TRUE(engine::RayIntersects({0, 1, 0}, forward, 100, sphere, hit));
  // The ray passes 1 above the centre of a sphere of radius 2, so it enters sqrt(4 - 1) before z =
  // 10, and the normal's y is 1 / 2.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(3.0f), 1e-4f);
  EXPECT_NEAR(hit.normal.y, 0.5f, 1e-4f);

  engine::Box box;
  box.center = {0, 0, 10};
  box.halfExtents = {1, 1, 1};
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  // Each comparison yields 0 or 1, so this turns the three unit vectors into the box's axes.
  for (int i = 0; i < 3; ++i) box.axis[i] = turned * glm::vec3(i == 0, i == 1, i == 2);
  ASSERT_TRUE(engine::RayIntersects({0, 0, 0}, forward, 100, box, hit));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f) << "a turned box is entered at its edge";
  // Half a unit off the edge a single face is struck, so the normal is well defined; on the edge
  // itself two faces tie.
  ASSERT_TRUE(engine::RayIntersects({0.5f, 0, 0}, forward, 100, box, hit));
  EXPECT_NEAR(std::abs(hit.normal.x), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);

  // A capsule lying across the ray: its side; standing along the ray: its cap.
  const engine::Capsule across{{-3, 0, 10}, {3, 0, 10}, 0.5f};
  ASSERT_TRUE(engine::RayIntersects({1, 0, 0}, forward, 100, across, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  const engine::Capsule along{{0, 0, 10}, {0, 0, 14}, 0.5f};
  ASSERT_TRUE(engine::RayIntersects({0, 0.3f, 0}, forward, 100, along, hit));
  // At 0.3 off the axis, the cap of radius 0.5 starts sqrt(0.25 - 0.09) = 0.4 before its centre.
  EXPECT_NEAR(hit.distance, 10 - 0.4f, 1e-4f);

  // Misses: too short, passing beside, starting inside, pointing away.
  EXPECT_FALSE(engine::RayIntersects({0, 0, 0}, forward, 7.9f, sphere, hit));
  EXPECT_FALSE(engine::RayIntersects({0, 2.1f, 0}, forward, 100, sphere, hit));
  EXPECT_FALSE(engine::RayIntersects({0, 0, 10}, forward, 100, sphere, hit));
  EXPECT_FALSE(engine::RayIntersects({0, 0, 10}, forward, 100, box, hit));
  EXPECT_FALSE(engine::RayIntersects({0, 0, 12}, forward, 100, along, hit));
  EXPECT_FALSE(engine::RayIntersects({0, 0, 20}, forward, 100, across, hit));
  EXPECT_FALSE(engine::RayIntersects({0, 0.6f, 0}, forward, 100, across, hit));
}

TEST_F(PhysicsRaycast, NearestColliderOnTheMaskedLayers) {
  // The farthest object is added first, so returning the first collider found would fail.
  GameObject* far = Place("Far", {0, 0, 20}, 2);
  far->AddComponent<engine::BoxCollider>();
  GameObject* near = Place("Near", {0, 0, 10}, 5);
  near->AddComponent<engine::SphereCollider>();
  GameObject* trigger = Place("Trigger", {0, 0, 5}, 2);
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;

  RaycastHit hit;
  // The direction has length 2, yet the distance must be 4.5 in world units, not 2.25 direction
  // lengths.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, engine::Physics::kAllLayers, hit));
  EXPECT_EQ(&hit.collider->gameObject(), trigger);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);

  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, engine::Physics::kAllLayers, hit, false));
  EXPECT_EQ(&hit.collider->gameObject(), near) << "triggers left out";
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

  // The trigger is on layer 2 as well, so the mask alone would not single out the far box.
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 2, hit, false));
  EXPECT_EQ(&hit.collider->gameObject(), far) << "only layer 2";
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);

  // Transforms are read at the query, not at the last contact step.
  far->transform().SetPosition({0, 0, 30});
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 2, hit, false));
  EXPECT_NEAR(hit.distance, 29.5f, 1e-4f);

  near->SetActive(false);
  // Only the deactivated sphere is on layer 5, so nothing is left to hit.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 5, hit));
  // The far box now begins at 29.5, beyond the limit of 20.
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, 1u << 2, hit, false));
}

TEST_F(PhysicsRaycast, UnusableRaysHitNothing) {
  Place("Wall", {0, 0, 5})->AddComponent<engine::BoxCollider>()->size = {10, 10, 1};
  RaycastHit hit;
  const float nan = std::nanf("");
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, engine::Physics::kAllLayers, hit));
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, nan, 1}, 100, engine::Physics::kAllLayers, hit));
  EXPECT_FALSE(engine::Physics::Raycast({nan, 0, 0}, {0, 0, 1}, 100, engine::Physics::kAllLayers, hit));
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1, engine::Physics::kAllLayers, hit));
  // An infinite range is valid, and this hit shows that the wall was there for the rays above to
  // miss.
  EXPECT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, engine::Physics::kAllLayers, hit));
}

}  // namespace
