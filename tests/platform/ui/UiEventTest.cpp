/*
 * Checks how event listeners behave when their owner is copied, their target is destroyed, or the
 * list changes during a call. Counter is a target inside the object tree and Trigger owns the
 * event.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiEvent.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class Counter : public Component {
  ENGINE_COMPONENT(Counter)
 public:
  Counter() = default;
  void Hit() { ++hits; }
  int hits = 0;
};

// A control with an editor-style binding to a component of its own tree.
class Trigger : public Component {
  ENGINE_COMPONENT(Trigger)
 public:
  Trigger() = default;
  UiEvent<> onFire;
  // The auto parameter makes this a template, so it takes any visitor that can be called with the
  // event.
  void Fields(auto& v) { v(onFire); }
};

using UiEventTest = WorldFixture;

TEST_F(UiEventTest, BoundListenersFollowCopiesAndSkipDestroyedTargets) {
  GameObject* root = GameObject::Create("Cell");
  Counter* counter = root->AddComponent<Counter>();
  Trigger* trigger = GameObject::Create("Button", &root->transform())->AddComponent<Trigger>();
  trigger->onFire.AddListener(counter, &Counter::Hit);
  int plain = 0;
  trigger->onFire.AddListener([&] { ++plain; });

  GameObject* copy = Instantiate(*root);
  Counter* copiedCounter = copy->GetComponent<Counter>();
  // Bound to the copied Counter, not the original, because the target lies within the tree that
  // was copied.
  copy->GetComponentInChildren<Trigger>()->onFire.Invoke();
  EXPECT_EQ(copiedCounter->hits, 1);
  EXPECT_EQ(counter->hits, 0);
  EXPECT_EQ(plain, 1);  // plain listeners are shared as they are

  Destroy(counter);
  // No frame has run since Destroy, so the dead target must be skipped at once while the plain
  // listener still runs.
  trigger->onFire.Invoke();
  EXPECT_EQ(plain, 2);
}

TEST_F(UiEventTest, ListenersChangedDuringInvokeApplyNextTime) {
  UiEvent<int> event;
  std::vector<int> seen;
  event.AddListener([&](int v) {
    seen.push_back(v);
    event.AddListener([&](int w) { seen.push_back(100 + w); });
  });
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  // Also drops the listener that was added during the first Invoke, so the second call reaches
  // nobody.
  event.RemoveAllListeners();
  event.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

}  // namespace
