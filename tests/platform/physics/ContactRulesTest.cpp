// A random scene that keeps changing (moves, re-parenting, activation, trigger flags, sizes
// from tiny to larger than the grid takes), checked frame by frame against the contact rules
// evaluated pair by pair: which pairs touch, and exactly which Enter and Exit calls arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/ContactTestSupport.h"
#include "platform/physics/Overlap.h"

namespace {

using engine::Collider;
using engine::GameObject;

using PairCounts = std::map<std::pair<int, int>, int>;  // (receiver, other) -> calls

// A GoogleTest fixture is built anew for each parameter, so rng restarts from the same seed and
// the three broadphases are judged on the same kind of scene against the same rules.
class PhysicsContactRules : public ContactFixture, public ::testing::WithParamInterface<engine::Broadphase> {
 protected:
  static constexpr int kObjects = 160;
  static constexpr int kLayers[] = {0, 3, 8, 9};

  std::mt19937 rng{424242};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  glm::vec3 SomePlace() { return {Uniform(-8, 8), Uniform(-1, 1), Uniform(0, 60)}; }

  // The position in this vector is the object's id in the pair counts, in the shapes and in the
  // before matrix, so the order must not change after Build.
  std::vector<GameObject*> objects;
  std::vector<GameObject*> holders;
  std::map<const GameObject*, int> indexOf;
  PairCounts enters;
  PairCounts exits;

  // Holders get no collider, so they never appear in a callback. They exist to move and switch
  // whole groups of objects through the hierarchy.
  void Build() {
    for (int h = 0; h < 3; ++h) holders.push_back(Place(Numbered("Holder", h), SomePlace()));
    for (int i = 0; i < kObjects; ++i) {
      GameObject* object = Place(Numbered("o", i), SomePlace(), kLayers[rng() % 4]);
      // True for 7, 47, 87 and 127, so four of the 160 objects are huge.
      const bool huge = i % 40 == 7;
      const float size = huge ? Uniform(10, 40) : Uniform(0.1f, 1.5f);
      Collider* collider = nullptr;
      switch (rng() % 3) {
        case 0: {
          auto* sphere = object->AddComponent<engine::SphereCollider>();
          sphere->radius = size * 0.5f;
          collider = sphere;
          break;
        }
        case 1: {
          auto* box = object->AddComponent<engine::BoxCollider>();
          // Height stays between 0.1 and 1.5 even for a huge box; size reaches the x and z extents
          // alone.
          box->size = {size, Uniform(0.1f, 1.5f), size * Uniform(0.3f, 1.5f)};
          collider = box;
          break;
        }
        default: {
          auto* capsule = object->AddComponent<engine::CapsuleCollider>();
          capsule->radius = size * 0.3f;
          capsule->height = size * Uniform(0.5f, 3.0f);
          capsule->direction = static_cast<int>(rng() % 3);
          collider = capsule;
          break;
        }
      }
      collider->isTrigger = huge || Chance(0.35f);  // huge triggers overflow the grid's cells
      collider->center = {Uniform(-0.3f, 0.3f), 0, Uniform(-0.3f, 0.3f)};
      object->transform().SetEulerAngles({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
      object->transform().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
      if (Chance(0.3f)) object->transform().SetParent(&holders[rng() % holders.size()]->transform());
      TriggerProbe* probe = object->AddComponent<TriggerProbe>();
      // The lambda looks the other object up when it is called, not here, so it does not matter
      // that indexOf is still being filled. at() throws for an object that Build did not register
      // instead of adding a false index 0.
      probe->onEnter = [this, i](TriggerProbe&, Collider& other) { ++enters[{i, indexOf.at(&other.gameObject())}]; };
      probe->onExit = [this, i](TriggerProbe&, Collider& other) { ++exits[{i, indexOf.at(&other.gameObject())}]; };
      indexOf[object] = i;
      objects.push_back(object);
    }
  }

  // Changes the scene between two steps, with small odds per object so that many contacts last
  // several frames while others begin or end. The order of random draws decides the whole run:
  // adding or moving a Chance call gives a different scene.
  void Shuffle() {
    for (GameObject* holder : holders)
      holder->transform().Translate({Uniform(-0.5f, 0.5f), 0, Uniform(-1, 1)}, engine::Space::World);
    for (GameObject* object : objects) {
      if (Chance(0.3f)) object->transform().Translate({Uniform(-0.6f, 0.6f), Uniform(-0.2f, 0.2f), Uniform(-0.8f, 0.8f)});
      if (Chance(0.05f)) object->transform().Rotate({0, Uniform(-40, 40), 0});
      if (Chance(0.04f)) object->SetActive(!object->activeSelf());
      if (Chance(0.02f)) object->transform().SetParent(Chance(0.5f) ? nullptr : &holders[rng() % holders.size()]->transform());
      // Flipping the flag can end a contact without movement: two overlapping shapes stop being a
      // pair once both are plain, and the rules then expect an Exit. The huge objects are left out
      // so that they remain triggers and keep reaching the grid's large-item path.
      if (Chance(0.01f) && indexOf.at(object) % 40 != 7) object->GetComponent<Collider>()->isTrigger ^= true;
    }
    if (Chance(0.1f)) holders[rng() % holders.size()]->SetActive(Chance(0.7f));
  }

  // Whether each object takes part, and its shape, as the rules define them.
  bool Counts(GameObject* object, engine::WorldShape& shape) {
    // The chain stops at the first failure, so shape may stay unfilled. Callers must read it only
    // when the result is true.
    Collider* collider = object->GetComponent<Collider>();
    return object->activeInHierarchy() && collider->enabled() && collider->ComputeWorldShape(shape);
  }
};

TEST_P(PhysicsContactRules, TouchingPairsAndCallbacksFollowTheRulesFrameByFrame) {
  physics().SetBroadphase(GetParam());
  physics().layers().SetIgnore(8, 9, true);
  physics().layers().SetIgnore(3, 3, true);
  Build();

  // Touching state of the previous frame. Only entries with i < j are used, as the loops below
  // visit a pair once.
  std::vector<std::vector<char>> before(kObjects, std::vector<char>(kObjects, 0));
  int touchingSeen = 0, entersSeen = 0, exitsSeen = 0;
  size_t largeTriggersSeen = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Shuffle();
    // Emptied before the frame so that both maps hold the calls of this one step and can be
    // compared whole.
    enters.clear();
    exits.clear();
    Frames(1);
    largeTriggersSeen = std::max(largeTriggersSeen, physics().triggerGrid().largeItemCount());

    // Shapes are measured after the step. That matches what the step saw because the probes'
    // reactions here only count and do not move or switch anything.
    std::vector<engine::WorldShape> shapes(kObjects);
    std::vector<char> counts(kObjects);
    for (int i = 0; i < kObjects; ++i) counts[i] = Counts(objects[i], shapes[i]);
    PairCounts expectedEnters, expectedExits;
    for (int i = 0; i < kObjects; ++i)
      for (int j = i + 1; j < kObjects; ++j) {
        const Collider& a = ColliderOf(objects[i]);
        const Collider& b = ColliderOf(objects[j]);
        // The counts tests come first so that ShapesOverlap is not given an unfilled shape.
        const bool touching = counts[i] && counts[j] && (a.isTrigger || b.isTrigger) &&
                              physics().layers().Collides(a.layer(), b.layer()) &&
                              engine::ShapesOverlap(shapes[i], shapes[j]);
        ASSERT_EQ(physics().AreTouching(a, b), touching) << "frame " << frame << " pair " << i << "," << j;
        if (touching && !before[i][j]) {
          // Both sides must hear it: pair 3,9 expects one call under {3, 9} and one under {9, 3}.
          expectedEnters[{i, j}] = expectedEnters[{j, i}] = 1;
        } else if (!touching && before[i][j] && counts[i] && counts[j]) {
          // An Exit needs both sides still taking part. If one was deactivated, the contact ends
          // silently, yet before is cleared below, so its return while overlapping is a new Enter.
          expectedExits[{i, j}] = expectedExits[{j, i}] = 1;
        }
        before[i][j] = touching;
        touchingSeen += touching;
      }
    // Comparing whole maps catches a missing call, an extra receiver and a repeated call, which
    // would show as 2 instead of 1.
    ASSERT_EQ(enters, expectedEnters) << "frame " << frame;
    ASSERT_EQ(exits, expectedExits) << "frame " << frame;
    // Sizes count (receiver, other) entries, so one new contact adds two.
    entersSeen += static_cast<int>(enters.size());
    exitsSeen += static_cast<int>(exits.size());
  }
  // The scene must have exercised every kind of change for the comparison to mean much.
  EXPECT_GT(touchingSeen, 500);
  EXPECT_GT(entersSeen, 100);
  EXPECT_GT(exitsSeen, 50);
  // The large-item count belongs to the grid, so the other two broadphases are not held to it.
  if (GetParam() == engine::Broadphase::TriggerGrid) {
    EXPECT_GT(largeTriggersSeen, 0u) << "no trigger was too large for the grid";
  }
}

INSTANTIATE_TEST_SUITE_P(Broadphases, PhysicsContactRules,
                         ::testing::Values(engine::Broadphase::TriggerGrid, engine::Broadphase::TriggersAgainstAll,
                                           engine::Broadphase::AllPairs),
                         [](const auto& info) {
                           // The returned text becomes part of the test's name, where GoogleTest
                           // accepts only letters, digits and underscores.
                           switch (info.param) {
                             case engine::Broadphase::TriggerGrid: return std::string("TriggerGrid");
                             case engine::Broadphase::TriggersAgainstAll: return std::string("TriggersAgainstAll");
                             default: return std::string("AllPairs");
                           }
                         });

}  // namespace
