#include "flow/loading/PopUpLoading.h"

#include <memory>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "seams/Seams.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Level scenes whose preparation reports halfway and then waits until the test lets it finish,
// so the bar can be read while the load is under way.
class PopUpLoadingTest : public WorldFixture {
 protected:
  PopUpLoadingTest() {
    Debug::SetStderrEnabled(false);  // the tests read the lines they provoke from a LogCapture
    std::vector<SceneDefinition> scenes;
    scenes.push_back(Named("Boot"));  // the first scene, which is never loaded again
    scenes.push_back(Named("Lv1"));
    SceneDefinition gated = Named("Lv2");
    gated.prepare = [this](const std::function<void(float)>& progress) {
      progress(0.5f);
      std::unique_lock lock(mutex);
      opened.wait(lock, [this] { return released; });
      return PreparedScene{};
    };
    scenes.push_back(std::move(gated));
    SceneDefinition broken = Named("Lv3");
    broken.prepare = [](const std::function<void(float)>&) { return PreparedScene{nullptr, "unreadable"}; };
    scenes.push_back(std::move(broken));
    // Loads once; its content is unreadable from then on (a file that broke while the game ran).
    SceneDefinition breaking = Named("Lv4");
    breaking.prepare = [this](const std::function<void(float)>&) {
      return breakingLoads++ == 0 ? PreparedScene{} : PreparedScene{nullptr, "gone"};
    };
    scenes.push_back(std::move(breaking));
    world.scenes().SetBuildList(std::move(scenes));
    world.scenes().LoadScene("Lv1");
    popup = PopUpLoading::Create();
  }
  ~PopUpLoadingTest() override {
    Release();
    Debug::SetStderrEnabled(true);
  }

  static SceneDefinition Named(std::string name) {
    SceneDefinition scene;
    scene.name = name;
    scene.build = [name](Scene&, const std::shared_ptr<void>&) { GameObject::Create(name + " content"); };
    return scene;
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    opened.notify_all();
  }
  float Fill() const { return popup->process->fillAmount; }
  std::string ActiveScene() { return world.scenes().GetActiveScene().name(); }
  void FramesWhile(const std::function<bool()>& condition, int limit = 600) {
    for (int i = 0; i < limit && condition(); ++i) Frames(1);
  }
  // Frames while `waiting` holds, with real time between them for the worker that prepares.
  void FramesUntilPrepared(const std::function<bool()>& waiting) {
    FramesUntil([&] { return !waiting(); });
  }

  std::mutex mutex;
  std::condition_variable opened;
  bool released = false;
  int breakingLoads = 0;
  PopUpLoading* popup = nullptr;
};

TEST_F(PopUpLoadingTest, BarJumpsFollowsTheLoadClimbsThenTheSceneActivatesAndThePopupFades) {
  bool completed = false;
  std::string activeAtCompletion;
  popup->LoadScence("Lv2", [&] { completed = true; activeAtCompletion = ActiveScene(); }, 1.0f);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);

  // Waiting at half the preparation: 0.2 + half of 0.45.
  FramesUntilPrepared([&] { return Fill() < 0.2f + 0.5f * 0.45f - 1e-4f; });
  Frames(3);
  EXPECT_NEAR(Fill(), 0.2f + 0.5f * 0.45f, 1e-4f);
  EXPECT_EQ(ActiveScene(), "Lv1");

  Release();
  // Ready at the 0.9 mark: at most 0.65, then one bar length a second up to 1.
  FramesUntilPrepared([&] { return Fill() < 0.66f; });
  EXPECT_LE(Fill(), 0.65f + 1.0f / 60.0f + 1e-4f);
  EXPECT_FALSE(completed);
  int climbFrames = 0;
  FramesWhile([&] { ++climbFrames; return !completed; });
  EXPECT_NEAR(climbFrames, 21, 2);  // 0.35 of a bar at 1/60 a frame
  EXPECT_EQ(activeAtCompletion, "Lv1");  // the completion call comes just before activation

  FramesWhile([&] { return ActiveScene() != "Lv2"; });
  EXPECT_EQ(ActiveScene(), "Lv2");
  int fadeFrames = 0;
  FramesWhile([&] { ++fadeFrames; return popup->gameObject().activeSelf(); });
  EXPECT_NEAR(fadeFrames, 20, 2);  // a third of a second
  EXPECT_FALSE(popup->IsLoading());
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(PopUpLoading::Instance(), popup);  // it survived the scene it loaded
}

TEST_F(PopUpLoadingTest, ThePopupIsTheGamesLoadingProvider) {
  EXPECT_EQ(Seams::Get().loading.provider(), popup);
  Release();
  bool completed = false;
  Seams::Get().loading->LoadScence("Lv2", [&] { completed = true; }, 1.0f);
  EXPECT_TRUE(popup->IsLoading());
  FramesUntilPrepared([&] { return popup->gameObject().activeSelf(); });
  EXPECT_TRUE(completed);
  EXPECT_EQ(ActiveScene(), "Lv2");
}

TEST_F(PopUpLoadingTest, ASceneThatCannotLoadBringsBackTheStartOfTheCurrentScene) {
  Release();
  LogCapture log;
  std::vector<std::string> loaded;
  world.scenes().AddSceneLoadedListener([&](Scene& scene) { loaded.push_back(scene.name()); });
  for (const char* name : {"Lv3", "Lv99"}) {
    loaded.clear();
    GameObject::Create("played on")->SetActive(true);  // what the player left of the current scene
    bool completed = false;
    popup->LoadScence(name, [&] { completed = true; }, 1.0f);
    FramesUntilPrepared([&] { return popup->gameObject().activeSelf(); });
    EXPECT_FALSE(popup->gameObject().activeSelf()) << name;
    EXPECT_FALSE(completed) << name;
    EXPECT_EQ(ActiveScene(), "Lv1") << name;
    EXPECT_EQ(loaded, std::vector<std::string>{"Lv1"}) << name << ": the current scene loaded anew";
    EXPECT_EQ(GameObject::Find("played on"), nullptr) << name;
  }
  EXPECT_EQ(log.Count("Scene 'Lv3' couldn't be loaded: unreadable"), 1);
  EXPECT_EQ(log.Count("Scene 'Lv99' couldn't be loaded"), 1);
}

TEST_F(PopUpLoadingTest, AFailedLoadFromTheFirstSceneDoesNotLoadItAgain) {
  Release();
  world.scenes().LoadScene("Boot");
  Frames(1);
  std::vector<std::string> loaded;
  world.scenes().AddSceneLoadedListener([&](Scene& scene) { loaded.push_back(scene.name()); });
  popup->LoadScence("Lv3", {}, 1.0f);
  FramesUntilPrepared([&] { return popup->gameObject().activeSelf(); });
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(ActiveScene(), "Boot");
  EXPECT_TRUE(loaded.empty());
}

TEST_F(PopUpLoadingTest, WhenTheCurrentSceneCannotLoadEitherThePopupHidesAndTriesNoMore) {
  Release();
  popup->LoadScence("Lv4", {}, 1.0f);
  FramesUntilPrepared([&] { return popup->gameObject().activeSelf(); });
  ASSERT_EQ(ActiveScene(), "Lv4");
  LogCapture log;
  // Its own reload, and a failed load that would go back to it: each gives one line and stops.
  for (const char* name : {"Lv4", "Lv3"}) {
    popup->LoadScence(name, {}, 1.0f);
    FramesUntilPrepared([&] { return popup->gameObject().activeSelf(); });
    EXPECT_FALSE(popup->gameObject().activeSelf()) << name;
    EXPECT_EQ(ActiveScene(), "Lv4") << name;
  }
  EXPECT_EQ(log.Count("Scene 'Lv4' couldn't be loaded: gone"), 2);  // its reload, then the way back
  EXPECT_EQ(log.Count("Scene 'Lv3' couldn't be loaded"), 1);
  EXPECT_EQ(breakingLoads, 3);
}

TEST_F(PopUpLoadingTest, ANewLoadReplacesTheRunningOne) {
  std::vector<std::string> loaded;
  world.scenes().AddSceneLoadedListener([&](Scene& scene) { loaded.push_back(scene.name()); });
  bool firstCompleted = false;
  popup->LoadScence("Lv2", [&] { firstCompleted = true; }, 1.0f);
  Frames(5);  // Lv2 is still being prepared (its worker waits for Release)
  bool completed = false;
  popup->LoadScence("Lv1", [&] { completed = true; }, 1.0f);
  FramesUntilPrepared([&] { return popup->gameObject().activeSelf(); });
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(completed);
  EXPECT_FALSE(firstCompleted);
  EXPECT_EQ(loaded, std::vector<std::string>{"Lv1"});  // loaded anew, not held back by Lv2
  Release();
  FramesUntil([] { return false; }, 50);
  EXPECT_EQ(loaded, std::vector<std::string>{"Lv1"});  // the replaced load never activates
  EXPECT_EQ(PopUpLoading::Instance(), popup);
}

}  // namespace
