/*
 * Exercises scene loading by name, by index and asynchronously, including refused and failed
 * loads. The fixture's build list has four scenes: two plain ones, one whose prepare step blocks
 * on a gate, and one whose prepare step reports an error. A load runs prepare first, if there is
 * one, and hands its data to build, which creates the scene's objects. Tests open the gate with
 * Release and step frames to move a pending load along.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

class SceneLoadTest : public WorldFixture {
 protected:
  SceneLoadTest() {
    std::vector<SceneDefinition> scenes;
    scenes.push_back(Named("Boot", "BootThing"));
    scenes.push_back(Named("Lv1", "Level1"));
    SceneDefinition slow = Named("Lv2", "Level2");
    slow.prepare = [this](const std::function<void(float)>& progress) {
      progress(0.5f);
      std::unique_lock lock(gateMutex);
      // The condition is checked before sleeping, so a gate opened before this point is not
      // missed.
      gateOpen.wait(lock, [this] { return released; });
      PreparedScene prepared;
      prepared.data = std::make_shared<std::string>("prepared off the main thread");
      return prepared;
    };
    slow.build = [this](Scene&, const std::shared_ptr<void>& data) {
      // The data arrives without its type, so this cast must name the same type that prepare
      // stored: std::string.
      builtWith = *static_cast<std::string*>(data.get());
      GameObject::Create("Level2");
    };
    scenes.push_back(std::move(slow));
    SceneDefinition broken = Named("Lv3", "Level3");
    // A message in the second field marks the preparation as failed; its text ends up in the
    // logged error.
    broken.prepare = [](const std::function<void(float)>&) { return PreparedScene{nullptr, "field 'track' is missing"}; };
    scenes.push_back(std::move(broken));
    world.scenes().SetBuildList(std::move(scenes));
  }
  // A test that stops early can leave prepare waiting at the gate, and opening it lets that call
  // return.
  ~SceneLoadTest() override { Release(); }

  static SceneDefinition Named(std::string name, std::string objectName) {
    SceneDefinition scene;
    scene.name = std::move(name);
    scene.build = [objectName](Scene&, const std::shared_ptr<void>&) { GameObject::Create(objectName); };
    return scene;
  }
  void Release() {
    {
      // The flag changes under the mutex, so the change cannot fall between the waiter's check and
      // its sleep, where the notification would be lost.
      std::lock_guard lock(gateMutex);
      released = true;
    }
    gateOpen.notify_all();
  }

  std::mutex gateMutex;
  std::condition_variable gateOpen;
  bool released = false;
  std::string builtWith;
};

class Loader : public Component {
  ENGINE_COMPONENT(Loader)
 public:
  void Update() override {
    // The loader's object survives the load, so without the flag it would ask for the scene again
    // in every frame.
    if (!asked) world().scenes().LoadScene("Lv1");
    asked = true;
  }
  bool asked = false;
};

}  // namespace

TEST_F(SceneLoadTest, LoadByNameOrIndexReplacesSceneButKeepsSurvivors) {
  ASSERT_TRUE(world.scenes().LoadScene(0));
  EXPECT_EQ(world.activeScene().name(), "Boot");
  EXPECT_EQ(world.activeScene().buildIndex(), 0);
  Ref<GameObject> bootThing(GameObject::Find("BootThing"));
  Ref<GameObject> keeper(GameObject::Create("Keeper"));
  DontDestroyOnLoad(keeper.get());

  ASSERT_TRUE(world.scenes().LoadScene("Lv1"));
  EXPECT_EQ(world.activeScene().name(), "Lv1");
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_FALSE(bootThing);
  EXPECT_TRUE(keeper);
  EXPECT_NE(GameObject::Find("Level1"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsRefusedAndNothingChanges) {
  world.scenes().LoadScene(0);
  LogCapture log;
  Debug::SetStderrEnabled(false);
  EXPECT_FALSE(world.scenes().LoadScene("Lv99"));
  // The list holds indices 0 to 3, so 17 is as unknown as the name above.
  EXPECT_FALSE(world.scenes().LoadScene(17));
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(world.activeScene().name(), "Boot");
  EXPECT_EQ(log.Count("couldn't be loaded"), 2);
}

TEST_F(SceneLoadTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
  world.scenes().LoadScene(0);
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  auto* loader = keeper->AddComponent<Loader>();
  world.Step(0);  // Start only
  world.Step(0);  // Update asks for the load; it happens at the end of this frame
  EXPECT_TRUE(loader->asked);
  EXPECT_EQ(world.activeScene().name(), "Lv1");
}

TEST_F(SceneLoadTest, AsyncLoadPreparesOffThreadAndWaitsForActivation) {
  world.scenes().LoadScene(0);
  auto operation = world.scenes().LoadSceneAsync("Lv2");
  ASSERT_NE(operation, nullptr);
  // Set before any frame runs, so the scene cannot be switched before the test allows it.
  operation->allowSceneActivation = false;
  Frames(3);
  EXPECT_FALSE(operation->isDone());
  EXPECT_LE(operation->progress(), 0.9f);
  EXPECT_EQ(world.activeScene().name(), "Boot");
  // When the preparation ends is up to the other thread, so the test steps frames until progress
  // reaches 0.9, the most it shows while activation is held.
  Release();
  while (operation->progress() < 0.9f) Frames(1);
  Frames(3);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(world.activeScene().name(), "Boot");
  operation->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(world.activeScene().name(), "Lv2");
  EXPECT_EQ(builtWith, "prepared off the main thread");
}

// A run on a fixed step prepares inside the call, so how many frames a load takes never depends
// on how fast a worker thread happens to be.
TEST_F(SceneLoadTest, WithoutBackgroundPreparationAnAsyncLoadIsReadyWhenItReturns) {
  world.scenes().LoadScene(0);
  world.scenes().SetPrepareInBackground(false);
  int prepares = 0;
  SceneDefinition counted = Named("Lv4", "Level4");
  counted.prepare = [&prepares](const std::function<void(float)>& progress) {
    ++prepares;
    progress(0.5f);
    return PreparedScene{};
  };
  world.scenes().AddToBuild(std::move(counted));
  auto operation = world.scenes().LoadSceneAsync("Lv4");
  ASSERT_NE(operation, nullptr);
  EXPECT_EQ(prepares, 1);
  // Prepare reported only 0.5, but it has returned, so progress already stands at 0.9 before any
  // frame has run.
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  // Still in time after the call returns: the switch to the new scene waits for a frame.
  operation->allowSceneActivation = false;
  Frames(2);
  EXPECT_EQ(world.activeScene().name(), "Boot");  // held like any other load
  operation->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(world.activeScene().name(), "Lv4");
}

TEST_F(SceneLoadTest, SceneThatFailsToPrepareLeavesPreviousSceneAndSaysSo) {
  world.scenes().LoadScene("Lv1");
  LogCapture log;
  Debug::SetStderrEnabled(false);
  // A failed load also becomes done, which ends the loop below; failed() tells it apart from a
  // successful one.
  auto operation = world.scenes().LoadSceneAsync("Lv3");
  while (!operation->isDone()) Frames(1);
  world.scenes().LoadScene("Lv3");
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(operation->failed());
  EXPECT_EQ(world.activeScene().name(), "Lv1");
  EXPECT_NE(GameObject::Find("Level1"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Lv3' couldn't be loaded: field 'track' is missing; staying on 'Lv1'"));
}

TEST_F(SceneLoadTest, SceneLoadedListenersHearEveryLoad) {
  std::vector<std::string> loaded;
  const int id = world.scenes().AddSceneLoadedListener([&](Scene& scene) { loaded.push_back(scene.name()); });
  world.scenes().LoadScene(0);
  world.scenes().LoadScene(1);
  // The last load comes after the removal, so "Boot" is recorded once, not twice.
  world.scenes().RemoveSceneLoadedListener(id);
  world.scenes().LoadScene(0);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Lv1"}));
}
