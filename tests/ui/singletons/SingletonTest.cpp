/*
 * Checks how each singleton base comes by its instance: built on first access, placed in the
 * scene, created as an empty object, copied from a registered template, or registered by the
 * component itself. The small classes each derive from one base, and several count their wake-ups
 * or set-ups so that a refused duplicate shows in the numbers. SingletonTest supplies a world with
 * one loadable scene. Its InsideFrame runs code during an Update, where destruction waits for the
 * frame end instead of following at once. The static counters outlive a single test, so a test
 * that reads one resets it first.
 */
#include <functional>
#include <string>

#include "platform/resources/Resources.h"
#include "support/WorldFixture.h"
#include "ui/singletons/Singleton.h"
#include "ui/singletons/SingletonBind.h"
#include "ui/singletons/SingletonFree.h"
#include "ui/singletons/SingletonResources.h"
#include "ui/singletons/SingletonX.h"

using namespace engine;

namespace singleton_test {

class Plain : public Singleton<Plain> {
 public:
  int initializeCalls = 0;

 protected:
  void Initialize() override {
    ++initializeCalls;
    Singleton<Plain>::Initialize();
  }
};

class Bound : public SingletonBind<Bound> {
  ENGINE_COMPONENT(Bound)
};

class BoundAlive : public SingletonBindAlive<BoundAlive> {
  ENGINE_COMPONENT(BoundAlive)
 public:
  // Shared by all instances, so it can still be read after a duplicate and its own `awakes` are
  // gone.
  static inline int wakeCount = 0;
  int awakes = 0;
  void OnAwake() override {
    ++awakes;
    ++wakeCount;
  }
};

class FreeService : public SingletonFree<FreeService> {
  ENGINE_COMPONENT(FreeService)
};

// Unlike FreeService, the same instance must still answer after a scene load.
class FreeAlive : public SingletonFreeAlive<FreeAlive> {
  ENGINE_COMPONENT(FreeAlive)
};

class Loaded : public SingletonResourcesAlive<Loaded> {
  ENGINE_COMPONENT(Loaded)
 public:
  int awakes = 0;
  int value = 0;
  void OnAwake() override { ++awakes; }
};

class Unloadable : public SingletonResources<Unloadable> {
  ENGINE_COMPONENT(Unloadable)
};

class SelfRegistered : public SingletonX<SelfRegistered> {
  ENGINE_COMPONENT(SelfRegistered)
 public:
  static inline int setUps = 0;
  bool silent = false;  // wakes without registering
  void Awake() override {
    // `silent` is tested first, so a silent object never reaches RegisterInstance. A duplicate
    // gets false from it and leaves before its set-up is counted.
    if (silent || !RegisterInstance(true)) return;
    ++setUps;
  }
};

// Runs a callback inside a frame, from its Update.
class InFrame : public Component {
  ENGINE_COMPONENT(InFrame)
 public:
  std::function<void()> once;
  void Update() override {
    // The exchange empties `once` before the call, so later Updates do nothing and a callback that
    // sets `once` again keeps its new value.
    if (auto call = std::exchange(once, {})) call();
  }
};

class SingletonTest : public WorldFixture {
 protected:
  SingletonTest() {
    // The builder adds nothing to "Lv1", so whatever a test finds after loading it was kept or
    // created since.
    world.scenes().SetBuildList({{"Lv1", {}, [](Scene&, const std::shared_ptr<void>&) {}}});
  }
  // Runs `call` inside the next frame.
  void InsideFrame(std::function<void()> call) {
    // The first frame passes with `once` still empty. The callback is set only then and runs in
    // the second frame, which has ended when this returns. Callbacks may therefore capture the
    // test's locals by reference.
    auto* runner = GameObject::Create("Runner")->AddComponent<InFrame>();
    Frames(1);  // Start
    runner->once = std::move(call);
    Frames(1);
  }
};

}  // namespace singleton_test

using namespace singleton_test;

TEST(PlainSingleton, CreatedOnceAndInitializedOnce) {
  Plain& first = Plain::Instance();
  Plain& second = Plain::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.initializeCalls, 1);
  EXPECT_TRUE(first.initialized());
}

TEST_F(SingletonTest, SecondBindAliveLogsAndGoesTheFirstKeepsWorking) {
  LogCapture log;
  BoundAlive::wakeCount = 0;
  GameObject* firstObject = GameObject::Create("First");
  auto* first = firstObject->AddComponent<BoundAlive>();
  // A Ref can be tested after its object is destroyed, which a raw pointer can't.
  Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<BoundAlive>();  // outside a frame: gone once its creation has returned

  EXPECT_EQ(log.Count("[MonoSingleton] Class singleton_test::BoundAlive is initialized multiple times"), 1);
  EXPECT_FALSE(second);
  EXPECT_EQ(BoundAlive::wakeCount, 1);  // the duplicate's OnAwake was skipped
  EXPECT_EQ(first->awakes, 1);
  EXPECT_EQ(BoundAlive::Instance(), first);

  world.scenes().LoadScene("Lv1");  // kept across loads
  EXPECT_EQ(BoundAlive::Instance(), first);
  EXPECT_EQ(firstObject->scene(), &world.persistentScene());
}

TEST_F(SingletonTest, DuplicateCreatedInsideAFrameIsDestroyedAtItsEnd) {
  LogCapture log;
  auto* first = GameObject::Create("First")->AddComponent<BoundAlive>();
  Ref<GameObject> duplicate;
  InsideFrame([&] {
    duplicate = GameObject::Create("Second");
    duplicate->AddComponent<BoundAlive>();
    // Inside a frame the duplicate is marked but still exists, so the lookup has to pass over it
    // here as well.
    EXPECT_TRUE(duplicate->isDestroying());
    EXPECT_EQ(BoundAlive::Instance(), first);
  });
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(log.Count("initialized multiple times"), 1);
}

TEST_F(SingletonTest, BindWithoutAnObjectInTheSceneLogsAndAnswersNothing) {
  LogCapture log;
  EXPECT_EQ(Bound::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Class Bound must be added to scene before run!"));
  // The failed lookup above must not stick: an object placed later is found.
  auto* placed = GameObject::Create("Placed")->AddComponent<Bound>();
  EXPECT_EQ(Bound::Instance(), placed);
}

TEST_F(SingletonTest, FreeWithoutAnObjectCreatesOneNamedAfterTheClass) {
  LogCapture log;
  FreeService* service = FreeService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject().name(), "FreeService");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Singleton] Class FreeService not found! Create empty instance"));
  EXPECT_EQ(FreeService::Instance(), service);
  EXPECT_EQ(log.Count("not found"), 1);

  world.scenes().LoadScene("Lv1");  // not kept: the next access makes a new one
  FreeService* next = FreeService::Instance();
  // The log count below is the real proof of a second creation, since a new object could reuse the
  // old address.
  EXPECT_NE(next, nullptr);
  EXPECT_EQ(log.Count("not found"), 2);

  FreeAlive* alive = FreeAlive::Instance();
  world.scenes().LoadScene("Lv1");
  EXPECT_EQ(FreeAlive::Instance(), alive);
}

// Inside one frame: the instance is destroyed and a duplicate made before it is still waiting
// for the frame end. Neither may be answered; a fresh instance is created.
TEST_F(SingletonTest, ObjectsOnTheirWayOutAreNeverAnswered) {
  FreeAlive* first = FreeAlive::Instance();
  InsideFrame([&] {
    // Made while `first` is still the instance, so this one is refused as a duplicate. Destroying
    // `first` afterwards leaves both waiting for the frame end.
    GameObject* duplicateObject = GameObject::Create("Duplicate");
    FreeAlive* duplicate = duplicateObject->AddComponent<FreeAlive>();
    Destroy(&first->gameObject());
    FreeAlive* answered = FreeAlive::Instance();
    EXPECT_NE(answered, first);
    EXPECT_NE(answered, duplicate);
    // Inside the lambda a failed ASSERT leaves only the lambda, so the checks after InsideFrame
    // still run.
    ASSERT_NE(answered, nullptr);
    EXPECT_FALSE(answered->gameObject().isDestroying());
  });
  FreeAlive* after = FreeAlive::Instance();
  ASSERT_NE(after, nullptr);
  // The name rules out the object called "Duplicate".
  EXPECT_EQ(after->gameObject().name(), "FreeAlive");
}

TEST_F(SingletonTest, ResourcesSingletonIsCopiedFromItsTemplate) {
  EXPECT_EQ(Loaded::PrefabPath(), "Prefabs/Loaded/Loaded");
  Resources::Register(Loaded::PrefabPath(), [](Transform& holder) {
    GameObject* root = GameObject::Create("LoadedTemplate", &holder);
    // Set on the template only, so reading 42 from the instance shows that it was copied from
    // there.
    root->AddComponent<Loaded>()->value = 42;
    return root;
  });
  Loaded* loaded = Loaded::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->value, 42);
  EXPECT_EQ(loaded->awakes, 1);
  EXPECT_EQ(Loaded::Instance(), loaded);
  EXPECT_EQ(loaded->gameObject().scene(), &world.persistentScene());
  Resources::Unregister(Loaded::PrefabPath());
}

TEST_F(SingletonTest, ResourcesSingletonWithoutATemplateLogsTheWrongPath) {
  LogCapture log;
  EXPECT_EQ(Unloadable::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Unloadable] Wrong resources path: Prefabs/Unloadable/Unloadable!"));

  // A template that lacks the class: the copy is removed and the error is the same.
  Resources::Register(Unloadable::PrefabPath(), [](Transform& holder) { return GameObject::Create("Empty", &holder); });
  // Taken before the template is first built. With n objects here, the access adds the template
  // and its copy, n + 2, and removing the copy leaves n + 1.
  const size_t before = world.objectCount();
  EXPECT_EQ(Unloadable::Instance(), nullptr);
  // One error from the access before Register and one from this access.
  EXPECT_EQ(log.Count("Wrong resources path"), 2);
  Frames(1);
  EXPECT_EQ(world.objectCount(), before + 1);  // the template itself, built once
  Resources::Unregister(Unloadable::PrefabPath());
}

TEST_F(SingletonTest, SingletonXFirstOneWinsAndLookupNeverCreates) {
  LogCapture log;
  EXPECT_EQ(SelfRegistered::Instance(), nullptr);
  // Unlike the Bind and Free bases, a lookup that finds nothing logs nothing.
  EXPECT_TRUE(log.Lines().empty());

  SelfRegistered::setUps = 0;
  auto* first = GameObject::Create("A")->AddComponent<SelfRegistered>();
  Ref<GameObject> second = GameObject::Create("B");
  second->AddComponent<SelfRegistered>();
  EXPECT_FALSE(second);
  EXPECT_EQ(SelfRegistered::setUps, 1);
  EXPECT_EQ(SelfRegistered::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<SelfRegistered>(true).size(), 1u);
  world.scenes().LoadScene("Lv1");
  EXPECT_EQ(SelfRegistered::Instance(), first);
}

// A placed object that never registered itself is still found by the lookup.
TEST_F(SingletonTest, SingletonXLookupFindsAnUnregisteredObject) {
  GameObject* object = GameObject::Create("Quiet");
  // Deactivated before the component is added, so Awake waits for SetActive(true). That leaves
  // time to set `silent`; set any later, the object would already have registered itself.
  object->SetActive(false);
  auto* quiet = object->AddComponent<SelfRegistered>();
  EXPECT_EQ(SelfRegistered::Instance(), nullptr);  // inactive objects are not searched
  quiet->silent = true;
  object->SetActive(true);
  EXPECT_EQ(SelfRegistered::Instance(), quiet);
}
