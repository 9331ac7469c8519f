/*
 * Pins down the life cycle of objects and components: hook order, activation, deferred
 * destruction, copying, searching and application events. Most tests build a small tree, run some
 * frames, and then read the journal that Recorder components write or the state their own lambdas
 * captured. Hooked lets a test act from inside a hook, which is where the order of calls matters
 * most. A Ref is used wherever a test has to see that an object is gone, since a raw pointer
 * cannot tell.
 */
#include <functional>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

class Hooked : public Component {
  ENGINE_COMPONENT(Hooked)
 public:
  // Any of these may stay empty. The overrides test each one first, because calling an empty
  // std::function throws.
  std::function<void(Hooked&)> onUpdate, onEnable, onDisable, onDestroy, onAwake;
  void Awake() override { if (onAwake) onAwake(*this); }
  void Update() override { if (onUpdate) onUpdate(*this); }
  void OnEnable() override { if (onEnable) onEnable(*this); }
  void OnDisable() override { if (onDisable) onDisable(*this); }
  void OnDestroy() override { if (onDestroy) onDestroy(*this); }
};

class Linked : public Component {
  ENGINE_COMPONENT(Linked)
 public:
  Ref<GameObject> target;
  Ref<Transform> anchor;
  int value = 0;
  // Hands over the members that a copy has to carry; the copy test checks all three in the clone.
  void Fields(auto& v) { v(target, anchor, value); }
};

class Plain : public Component {
  ENGINE_COMPONENT(Plain)
};

// Marked as not copyable: Instantiate leaves it out of the clone and logs an error with its name,
// while the rest of the object is still copied.
class Uncopyable : public Component {
  ENGINE_COMPONENT_NOCOPY(Uncopyable)
};

using ObjectModel = WorldFixture;

}  // namespace

TEST_F(ObjectModel, HooksRunInEngineOrderAcrossFrames) {
  GameObject* object = GameObject::Create("A");
  object->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  // Start runs once, ahead of the first Update. Two frames therefore add one Start and two pairs
  // of Update and LateUpdate, which makes seven entries with the two already there.
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                               "a:Update", "a:LateUpdate"}));
  journal.clear();
  Destroy(object);  // outside a frame: at once
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectModel, ComponentOnInactiveObjectWaitsForActivationToAwake) {
  GameObject* object = GameObject::Create("A");
  // The object must be inactive before the component is added, otherwise Awake and OnEnable would
  // run inside AddComponent.
  object->SetActive(false);
  object->AddComponent<Recorder>(&journal, "a");
  Frames(1);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST_F(ObjectModel, SetActivePropagatesToChildrenWhoseEffectiveStateChanges) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  GameObject* hidden = GameObject::Create("H", &parent->transform());
  // Hidden is switched off by itself, so its effective state is the same whether the parent is on
  // or off. That is why no "h" entry appears in either journal check below.
  hidden->SetActive(false);
  parent->AddComponent<Recorder>(&journal, "p");
  child->AddComponent<Recorder>(&journal, "c");
  hidden->AddComponent<Recorder>(&journal, "h");
  // Drops the Awake and OnEnable entries written during setup, leaving just what the parent's
  // switch causes.
  journal.clear();

  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
  EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(ObjectModel, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
  GameObject* object = GameObject::Create("A");
  auto* recorder = object->AddComponent<Recorder>();
  // Awake and OnEnable have already run here, but Start has not. After the component is enabled
  // again, two frames give exactly two updates, so the wait for Start costs no extra frame.
  recorder->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(recorder->updates, 0);
  recorder->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(recorder->updates, 2);
}

TEST_F(ObjectModel, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* object = GameObject::Create("A");
  auto* spawner = object->AddComponent<Hooked>();
  Recorder* added = nullptr;
  spawner->onUpdate = [&](Hooked& self) {
    // Without the test on added, each later Update would add one more recorder.
    if (!added) added = self.gameObject().AddComponent<Recorder>(&journal, "late");
  };
  Frames(1);  // the spawner starts and adds the recorder during its first Update
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start", "late:Update",
                                               "late:LateUpdate"}));
}

TEST_F(ObjectModel, DestroyIsDeferredToEndOfFrameAndRefsThenReadAbsent) {
  GameObject* victim = GameObject::Create("Victim");
  auto* victimRecorder = victim->AddComponent<Recorder>();
  GameObject* killer = GameObject::Create("Killer");
  auto* hook = killer->AddComponent<Hooked>();
  Ref<GameObject> victimRef(victim);
  Ref<Recorder> recorderRef(victimRecorder);
  bool seenDuringFrame = false;
  hook->onUpdate = [&](Hooked&) {
    // The hook runs again in the second frame, when the victim is gone and the Ref is empty; going
    // on would dereference null.
    if (!victimRef) return;
    Destroy(victimRef.get());
    // Inside the frame the Ref still reaches the victim, which is only marked as being destroyed.
    seenDuringFrame = static_cast<bool>(victimRef) && victimRef->isDestroying();
  };
  Frames(2);
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(recorderRef);
  // Just the killer is left.
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(ObjectModel, WholeCrowdDestroyedInOneFrameFromCallbacks) {
  GameObject* crowd = GameObject::Create("Crowd");
  std::vector<Ref<GameObject>> members;
  for (int i = 0; i < 200; ++i) members.emplace_back(GameObject::Create("Man", &crowd->transform()));
  GameObject* trap = GameObject::Create("Trap");
  auto* hook = trap->AddComponent<Hooked>();
  // Destroying all 200 members from one callback must not disturb the walk over them. In the
  // second frame every Ref is empty, so the inner test skips them all.
  hook->onUpdate = [&](Hooked&) {
    for (auto& m : members)
      if (m) Destroy(m.get());
  };
  Frames(2);
  for (auto& m : members) EXPECT_FALSE(m);
  EXPECT_EQ(crowd->transform().childCount(), 0);
}

TEST_F(ObjectModel, DestroyingParentAndChildInOneFrameFreesEachOnce) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>(&journal, "c");
  GameObject* other = GameObject::Create("Other");
  auto* hook = other->AddComponent<Hooked>();
  hook->onUpdate = [&](Hooked& self) {
    // The child is requested both directly and through its parent, with the child first. Its
    // OnDestroy must still run a single time.
    Destroy(child);
    Destroy(parent);
    // The lambda holds raw pointers to objects that are freed after this frame, so it must not run
    // again. Clearing the function also destroys the running lambda with its captures, so this has
    // to stay the last statement.
    self.onUpdate = nullptr;
  };
  journal.clear();
  Frames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:OnDestroy"), 1);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(ObjectModel, OnDestroyMayDestroyAndCreateObjects) {
  GameObject* first = GameObject::Create("First");
  Ref<GameObject> second(GameObject::Create("Second"));
  Ref<GameObject> created;
  auto* hook = first->AddComponent<Hooked>();
  hook->onDestroy = [&](Hooked&) {
    Destroy(second.get());
    created = Ref<GameObject>(GameObject::Create("Created"));
  };
  world.Step(0);
  // Outside a frame this destroys at once, running the hook before it returns. The nested Destroy
  // is complete by then too, so second already reads absent, while the object created in the hook
  // lives on.
  Destroy(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(created);
}

TEST_F(ObjectModel, DestroyedComponentLeavesObjectAlive) {
  GameObject* object = GameObject::Create("A");
  auto* recorder = object->AddComponent<Recorder>(&journal, "r");
  Ref<Recorder> ref(recorder);
  Destroy(recorder);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "r:OnDestroy");
  Frames(2);  // nothing left in the update lists
}

TEST_F(ObjectModel, InstantiateCopiesTreeAndMovesInnerReferencesToCopies) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", &root->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  child->SetLayer(8);
  auto* link = root->AddComponent<Linked>();
  // This target lies inside the copied tree, so the clone must point at its own child. The anchor
  // on the next line lies outside the tree and must stay as it is.
  link->target = Ref<GameObject>(child);
  link->anchor = Ref<Transform>(&outside->transform());
  link->value = 42;
  root->AddComponent<Uncopyable>();

  LogCapture log;
  // The error about the uncopyable component is expected, so it is kept off stderr; the LogCapture
  // still receives it.
  Debug::SetStderrEnabled(false);
  GameObject* copy = Instantiate(*root);
  Debug::SetStderrEnabled(true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  auto* copiedLink = copy->GetComponent<Linked>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_EQ(copiedLink->value, 42);
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject& copiedChild = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copiedLink->target.get(), &copiedChild);
  EXPECT_EQ(copiedLink->anchor.get(), &outside->transform());
  EXPECT_EQ(copiedChild.layer(), 8);
  EXPECT_EQ(copiedChild.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Uncopyable"));
}

TEST_F(ObjectModel, InstantiatedCopiesAwakeWithTheWholeTreePresent) {
  GameObject* root = GameObject::Create("Root");
  GameObject::Create("Child", &root->transform());
  auto* hook = root->AddComponent<Hooked>();
  // Stays -1 if the hook never runs. The original was awake before onAwake was set, so only the
  // copy, which carries the function along, can change it.
  int childrenSeenInAwake = -1;
  hook->onAwake = [&](Hooked& self) { childrenSeenInAwake = self.transform().childCount(); };
  Instantiate(*root, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(childrenSeenInAwake, 1);
}

TEST_F(ObjectModel, InactiveTemplateGivesInactiveCopyThatAwakesOnActivation) {
  GameObject* templ = GameObject::Create("Template");
  templ->AddComponent<Recorder>(&journal, "t");
  templ->SetActive(false);
  // The copy's recorder writes to the same journal under the same label, so the template's own
  // entries have to go first.
  journal.clear();
  GameObject* copy = Instantiate(*templ);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(journal.empty());
  copy->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
}

TEST_F(ObjectModel, FindingByTypeFollowsHierarchyOrder) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* a1 = GameObject::Create("A1", &a->transform());
  // B gets its component first, yet the search finds the one in A1 first: the order is A, A1, B
  // down the hierarchy, not the order of adding.
  auto* inB = b->AddComponent<Plain>();
  auto* inA1 = a1->AddComponent<Plain>();
  EXPECT_EQ(world.FindObjectOfType<Plain>(), inA1);
  auto all = world.FindObjectsOfType<Plain>();
  EXPECT_EQ(all, (std::vector<Plain*>{inA1, inB}));
  a->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Plain>(), inB);
  // The argument true includes inactive objects, so the component under the inactive A is found
  // again. Finding by name, below, skips inactive objects.
  EXPECT_EQ(world.FindObjectOfType<Plain>(true), inA1);
  EXPECT_EQ(GameObject::Find("B"), b);
  EXPECT_EQ(GameObject::Find("A1"), nullptr);
  // Moving B to the front of the roots changes the order to B, A, A1, so B wins even with A active
  // again.
  b->transform().SetAsFirstSibling();
  a->SetActive(true);
  EXPECT_EQ(world.FindObjectOfType<Plain>(), inB);
}

TEST_F(ObjectModel, LayerOutsideRangeIsRefused) {
  GameObject* object = GameObject::Create("A");
  LogCapture log;
  Debug::SetStderrEnabled(false);
  // Both values lie just outside the range, one past each end. Each is refused with its own error
  // and the layer keeps its value of 0.
  object->SetLayer(32);
  object->SetLayer(-1);
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(object->layer(), 0);
  EXPECT_EQ(log.Count("outside 0..31"), 2);
}

TEST_F(ObjectModel, HookThatDeactivatesItsOwnObjectDuringEnableSettlesConsistently) {
  GameObject* object = GameObject::Create("A");
  object->SetActive(false);
  auto* hook = object->AddComponent<Hooked>();
  int enables = 0, disables = 0;
  hook->onEnable = [&](Hooked& self) {
    ++enables;
    // Switches the object off while the outer SetActive(true) is still enabling it. The two calls
    // must settle on inactive, with one OnDisable to match the one OnEnable.
    self.gameObject().SetActive(false);
  };
  hook->onDisable = [&](Hooked&) { ++disables; };
  object->SetActive(true);
  EXPECT_FALSE(object->activeInHierarchy());
  EXPECT_FALSE(hook->isActiveAndEnabled());
  EXPECT_EQ(enables, 1);
  EXPECT_EQ(disables, 1);
}

TEST_F(ObjectModel, ApplicationEventsReachEnabledComponents) {
  struct Pausable : Component {
    ENGINE_COMPONENT(Pausable)
   public:
    std::vector<bool> pauses;
    bool quit = false;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { quit = true; }
  };
  auto* p = GameObject::Create("A")->AddComponent<Pausable>();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationQuit();
  EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(p->quit);
}

namespace {
// Destroys its own object from Awake and logs whether the object can still be used afterwards.
// Both hooks write through log_ unchecked, so a component that wakes must have been given a log.
class SelfDestroying : public Component {
  ENGINE_COMPONENT(SelfDestroying)
 public:
  SelfDestroying() = default;
  explicit SelfDestroying(std::vector<std::string>* log) : log_(log) {}
  void Awake() override {
    log_->push_back("Awake");
    Destroy(&gameObject());
    log_->push_back(gameObject().isDestroying() ? "still here" : "gone");
  }
  void OnDestroy() override { log_->push_back("OnDestroy"); }

 private:
  std::vector<std::string>* log_ = nullptr;
};
}  // namespace

TEST_F(ObjectModel, DestroyFromAwakeOutsideAFrameWaitsForTheHookToReturn) {
  GameObject* object = GameObject::Create("Duplicate");
  Ref<GameObject> ref(object);
  // Destroy is called from Awake within this call, and the object is gone when the call returns.
  // The returned pointer is therefore not kept.
  object->AddComponent<SelfDestroying>(&journal);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.objectCount(), 0u);
  // Stops here if entries are missing, since the checks below index the journal.
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[0], "Awake");
  EXPECT_EQ(journal[1], "still here");
  EXPECT_EQ(journal.back(), "OnDestroy");
}
