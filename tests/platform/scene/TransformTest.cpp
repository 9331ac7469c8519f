#include <glm/gtc/epsilon.hpp>

#include "support/WorldFixture.h"

using namespace engine;

namespace {
using TransformTest = WorldFixture;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {350, 270, 5}, {80, 200, 100}};
  for (const glm::vec3& euler : cases) {
    const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(euler));
    // Compare as rotations: both describe the same orientation.
    const glm::quat a = Transform::EulerToQuat(euler), b = Transform::EulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << euler.x << "," << euler.y << "," << euler.z;
  }
  ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST_F(TransformTest, PositiveYawTurnsForwardTowardRightAndPitchLooksDown) {
  Transform& t = GameObject::Create()->transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  t.SetEulerAngles({30, 0, 0});
  EXPECT_LT(t.forward().y, 0.0f);
}

TEST_F(TransformTest, WorldPlacementFollowsParentsAndCacheRefreshes) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform().position(), {12, 0, 0});
  parent->transform().SetPosition({0, 0, 0});  // the cached child matrix must follow
  ExpectNear(child->transform().position(), {2, 0, 0});
  child->transform().SetPosition({0, 0, 4});
  ExpectNear(child->transform().position(), {0, 0, 4});
  ExpectNear(child->transform().localPosition(), {-2, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPlacement) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetPosition({5, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* a = GameObject::Create("A");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetParent(&parent->transform(), true);
  ExpectNear(a->transform().position(), {1, 2, 3});
  ExpectNear(a->transform().forward(), {0, 0, 1});

  GameObject* b = GameObject::Create("B");
  b->transform().SetPosition({1, 0, 0});
  b->transform().SetParent(&parent->transform(), false);
  ExpectNear(b->transform().localPosition(), {1, 0, 0});
  ExpectNear(b->transform().position(), {5, 0, -1});

  b->transform().SetParent(nullptr, true);
  ExpectNear(b->transform().position(), {5, 0, -1});
  EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject* parent = GameObject::Create("P");
  std::vector<GameObject*> kids;
  for (const char* name : {"a", "b", "c"}) kids.push_back(GameObject::Create(name, &parent->transform()));
  kids[0]->transform().SetAsLastSibling();
  EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name(), "b");
  EXPECT_EQ(parent->transform().GetChild(2)->gameObject().name(), "a");
  EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 2);
  kids[2]->transform().SetSiblingIndex(0);
  EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name(), "c");
  EXPECT_EQ(parent->transform().Find("b"), &kids[1]->transform());
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", &a->transform());
  LogCapture log;
  Debug::SetStderrEnabled(false);
  a->transform().SetParent(&b->transform());
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "own ancestor"));
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivatesInHierarchy) {
  std::vector<std::string>& log = journal;
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>(&log, "a");
  log.clear();
  a->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable"}));
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
  Transform& t = GameObject::Create()->transform();
  t.SetPosition({0, 5, -10});
  t.LookAt({0, 5, 0});
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt({10, 5, -10});
  ExpectNear(t.forward(), {1, 0, 0});
}
