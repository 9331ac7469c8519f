#include <random>
#include <string>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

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

// Children leave from anywhere (first, middle, last, many in a row) and join at the end or at
// an index; every read sees the remaining ones in order, with no gaps, at their indices. The
// same holds for the roots of a scene. A plain vector kept alongside is the reference.
TEST_F(TransformTest, SiblingOrderSurvivesRemovalsFromAnywhere) {
  GameObject* parent = GameObject::Create("P");
  GameObject* elsewhere = GameObject::Create("Q");
  std::vector<GameObject*> expected;
  for (int i = 0; i < 200; ++i) expected.push_back(GameObject::Create(std::to_string(i), &parent->transform()));
  auto check = [&](const char* step) {
    ASSERT_EQ(parent->transform().childCount(), static_cast<int>(expected.size())) << step;
    const std::vector<Transform*>& children = parent->transform().children();
    ASSERT_EQ(children.size(), expected.size()) << step;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(children[i], &expected[i]->transform()) << step << " " << i;
      ASSERT_EQ(expected[i]->transform().GetSiblingIndex(), static_cast<int>(i)) << step;
    }
  };
  auto leave = [&](size_t index) {
    expected[index]->transform().SetParent(&elsewhere->transform());
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
  };
  leave(0);
  leave(expected.size() - 1);
  leave(50);
  check("three gone");
  for (int i = 0; i < 120; ++i) leave((static_cast<size_t>(i) * 37) % expected.size());  // compacts on the way
  check("many gone");
  GameObject* back = elsewhere->transform().GetChild(3) ? &elsewhere->transform().GetChild(3)->gameObject() : nullptr;
  ASSERT_NE(back, nullptr);
  back->transform().SetParent(&parent->transform());
  expected.push_back(back);
  leave(1);
  back = &elsewhere->transform().GetChild(0)->gameObject();
  back->transform().SetParent(&parent->transform());
  back->transform().SetSiblingIndex(2);
  expected.insert(expected.begin() + 2, back);
  check("joined at the end and at an index");
  EXPECT_EQ(parent->transform().Find(expected[2]->name()), &expected[2]->transform());

  // Roots: leaving the root list (becoming a child) and coming back at the end.
  const std::vector<Transform*> roots = parent->scene()->RootList();
  std::vector<Transform*> rest;
  for (Transform* root : roots)
    if (root != &parent->transform()) rest.push_back(root);
  parent->transform().SetParent(&elsewhere->transform());
  EXPECT_EQ(parent->scene()->RootList(), rest);
  EXPECT_EQ(parent->scene()->rootCount(), static_cast<int>(rest.size()));
  parent->transform().SetParent(nullptr);
  rest.push_back(&parent->transform());
  EXPECT_EQ(parent->scene()->RootList(), rest);
}

// Destroying some children at the end of a frame keeps the others in order.
TEST_F(TransformTest, DestroyedChildrenLeaveTheOthersInOrder) {
  GameObject* parent = GameObject::Create("P");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 10; ++i) kids.push_back(GameObject::Create(std::to_string(i), &parent->transform()));
  kids[4]->transform().SetParent(nullptr);  // a hole in the list before the destruction
  for (int i : {0, 5, 9}) Destroy(kids[i]);
  world.Step(1.0f / 60.0f);
  std::vector<std::string> names;
  for (Transform* child : parent->transform().children()) names.push_back(child->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "6", "7", "8"}));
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

// The cached world matrix, its inverse and the world rotation against the same values worked
// out afresh from the local placements up the chain, after each of a long seeded run of
// changes: local and world moves, turns and scales anywhere in a small tree, and re-parenting
// with and without keeping the world placement or with a new world position. Each step reads only some caches of some
// transforms, so stale and fresh caches meet in every combination.
namespace {

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

glm::mat4 FreshWorld(const Transform& t) { return t.parent() ? FreshWorld(*t.parent()) * LocalMatrix(t) : LocalMatrix(t); }

glm::quat FreshRotation(const Transform& t) {
  return t.parent() ? glm::normalize(FreshRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      EXPECT_NEAR(actual[c][r], expected[c][r], 2e-3f * std::max(1.0f, std::abs(expected[c][r])))
          << what << " [" << c << "][" << r << "]";
}

}  // namespace

TEST_F(TransformTest, CachedPlacementMatchesAFreshOneAfterEveryChange) {
  std::vector<Transform*> nodes;
  nodes.push_back(&GameObject::Create("A")->transform());
  nodes.push_back(&GameObject::Create("B", nodes[0])->transform());
  nodes.push_back(&GameObject::Create("C", nodes[1])->transform());
  nodes.push_back(&GameObject::Create("D", nodes[1])->transform());
  nodes.push_back(&GameObject::Create("E")->transform());
  nodes.push_back(&GameObject::Create("F", nodes[4])->transform());

  std::mt19937 random(7);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto value = [&](float range) { return std::uniform_real_distribution<float>(-range, range)(random); };
  const auto vec = [&](float range) { return glm::vec3(value(range), value(range), value(range)); };
  const auto scale = [&] { return glm::vec3(0.5f + std::abs(value(1.5f)), 0.5f + std::abs(value(1.5f)), 0.5f + std::abs(value(1.5f))); };

  for (int step = 0; step < 600; ++step) {
    Transform& t = *nodes[pick(static_cast<int>(nodes.size()))];
    const std::string what = "step " + std::to_string(step) + " on " + t.gameObject().name();
    switch (pick(8)) {
      case 0: t.SetLocalPosition(vec(10.0f)); break;
      case 1: t.SetLocalEulerAngles(vec(180.0f)); break;
      case 2: t.SetLocalScale(scale()); break;
      case 3: t.SetPosition(vec(10.0f)); break;
      case 4: t.SetRotation(Transform::EulerToQuat(vec(180.0f))); break;
      case 5: {  // a new parent (or none); refused when it would be a descendant
        Transform* parent = pick(4) == 0 ? nullptr : nodes[pick(static_cast<int>(nodes.size()))];
        const bool keepWorld = pick(2) == 0;
        const glm::vec3 worldBefore = t.position();
        Debug::SetStderrEnabled(false);
        t.SetParent(parent, keepWorld);
        Debug::SetStderrEnabled(true);
        if (keepWorld && t.parent() == parent) ExpectNear(t.position(), worldBefore, 2e-3f);
        break;
      }
      case 6: {  // a new parent and a new world position at once; the world rotation stays
        Transform* parent = nodes[pick(static_cast<int>(nodes.size()))];
        const glm::vec3 target = vec(10.0f);
        const glm::quat rotationBefore = t.rotation();
        Debug::SetStderrEnabled(false);
        t.SetParent(parent, target);
        Debug::SetStderrEnabled(true);
        ExpectNear(t.position(), target, 2e-3f);
        if (t.parent() == parent) {
          EXPECT_NEAR(std::abs(glm::dot(t.rotation(), rotationBefore)), 1.0f, 1e-4f) << what;
        }
        break;
      }
      default: t.SetLocalPositionAndRotation(vec(5.0f), Transform::EulerToQuat(vec(90.0f))); break;
    }
    // Read a few caches, never all of them, so later steps start from a mix of stale and fresh.
    for (int read = 0; read < 3; ++read) {
      const Transform& r = *nodes[pick(static_cast<int>(nodes.size()))];
      const std::string where = what + ", read " + r.gameObject().name();
      switch (pick(3)) {
        case 0: ExpectMatrixNear(r.localToWorldMatrix(), FreshWorld(r), where + " world"); break;
        case 1: ExpectMatrixNear(r.worldToLocalMatrix(), glm::inverse(FreshWorld(r)), where + " inverse"); break;
        default: EXPECT_NEAR(std::abs(glm::dot(r.rotation(), FreshRotation(r))), 1.0f, 1e-4f) << where << " rotation"; break;
      }
    }
    if (HasFailure()) break;  // the first wrong step says enough
  }
  for (const Transform* r : nodes) {
    const glm::vec3 point(1.0f, -2.0f, 3.0f);
    ExpectNear(r->InverseTransformPoint(r->TransformPoint(point)), point, 2e-3f);
    ExpectMatrixNear(r->worldToLocalMatrix(), glm::inverse(FreshWorld(*r)), r->gameObject().name() + " at the end");
  }
}
