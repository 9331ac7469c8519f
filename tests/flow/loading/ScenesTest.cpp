/*
 * Steps the scene loader through a small world and checks when a requested scene becomes active,
 * when progress and finish callbacks run, and what a failed load leaves behind. Each test starts
 * in "Boot" with one loader component on an object of its own. A background load is requested
 * first and moves forward only as frames are stepped, so checks on the active scene follow a frame
 * helper. The callbacks write into locals captured by reference, which the test reads once enough
 * frames have passed.
 */
#include "flow/loading/Scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class ScenesTest : public WorldFixture {
 protected:
  ScenesTest() {
    Debug::SetStderrEnabled(false);  // the tests read the lines they provoke from a LogCapture
    std::vector<SceneDefinition> scenes;
    scenes.push_back(Named("Boot"));
    scenes.push_back(Named("Lv1"));
    SceneDefinition broken = Named("Lv2");
    // Preparation hands back no payload and an error text; that text reappears in the log line
    // checked by the failed-load test.
    broken.prepare = [](const std::function<void(float)>&) { return PreparedScene{nullptr, "unreadable"}; };
    scenes.push_back(std::move(broken));
    // The order of this list gives the scene indices, so Load(0) means "Boot".
    world.scenes().SetBuildList(std::move(scenes));
    world.scenes().LoadScene("Boot");
    scenesObject = GameObject::Create("Scenes");
    scenes_ = scenesObject->AddComponent<Scenes>();
  }

  // The switch is static and outlives the fixture, so it has to be turned back on for the tests
  // that follow.
  ~ScenesTest() override { Debug::SetStderrEnabled(true); }

  static SceneDefinition Named(std::string name) {
    SceneDefinition scene;
    scene.name = name;
    // The name is captured by value because the build function runs long after this parameter is
    // gone.
    scene.build = [name](Scene&, const std::shared_ptr<void>&) { GameObject::Create(name + " content"); };
    return scene;
  }
  std::string ActiveScene() { return world.scenes().GetActiveScene().name(); }
  // The scene is prepared on a worker thread: real time passes between the frames.
  void FramesUntilDone(const Scenes::Operation& operation) {
    FramesUntil([&] { return operation->isDone(); });
  }

  GameObject* scenesObject = nullptr;
  Scenes* scenes_ = nullptr;
};

TEST_F(ScenesTest, HoldsTheSceneForTheDelayAndReportsProgressEveryFrameOfIt) {
  std::vector<float> reports;
  bool finished = false;
  std::string activeAtFinish;
  auto operation = scenes_->LoadAsync(
      "Lv1", [&](float p) { reports.push_back(p); },
      [&] {
        finished = true;
        activeAtFinish = ActiveScene();
      },
      0.5f);
  ASSERT_NE(operation, nullptr);
  // The requested name is reported at once, while the active scene is still "Boot".
  EXPECT_EQ(scenes_->CurrentSceneName(), "Lv1");

  Frames(20);  // well inside the hold: prepared, but not allowed to activate
  EXPECT_EQ(ActiveScene(), "Boot");
  EXPECT_FALSE(finished);

  FramesUntilDone(operation);
  Frames(1);
  EXPECT_TRUE(finished);
  // Recorded inside the callback, this shows that the new scene was already active when the finish
  // was announced.
  EXPECT_EQ(activeAtFinish, "Lv1");
  // 0.5 s at 60 frames a second: about 30 reports, each 1 since nothing is in asyncList.
  EXPECT_NEAR(static_cast<int>(reports.size()), 30, 1);
  for (float p : reports) EXPECT_FLOAT_EQ(p, 1.0f);
}

TEST_F(ScenesTest, ZeroDelayActivatesWithoutProgressAndFinishesInTheFrameTheLoadIsDone) {
  int reports = 0;
  int finishedAtFrame = -1;
  int frame = 0;
  auto operation = scenes_->LoadAsync(
      "Lv1", [&](float) { ++reports; }, [&] { finishedAtFrame = frame; }, 0.0f);
  ASSERT_NE(operation, nullptr);
  EXPECT_TRUE(operation->allowSceneActivation);
  int doneAfter = -1;
  // The finish callback reads this same counter by reference, so it records the frame being
  // stepped. The limit of 600 ends the loop if the load never finishes.
  for (frame = 1; frame <= 600 && finishedAtFrame < 0; ++frame) {
    Frames(1);
    // Sampled after the frame has run: a load seen as done after frame 3 must call back during
    // frame 4.
    if (doneAfter < 0 && operation->isDone()) doneAfter = frame;
  }
  EXPECT_EQ(reports, 0);
  ASSERT_GT(doneAfter, 0);
  // The routine runs after Update in the frame following the load's end-of-frame build.
  EXPECT_EQ(finishedAtFrame, doneAfter + 1);
  EXPECT_EQ(ActiveScene(), "Lv1");
}

TEST_F(ScenesTest, TheLoaderSurvivesTheSceneItLoadsAndRunsSeveralWaits) {
  int finishes = 0;
  scenes_->LoadAsync("Lv1", nullptr, [&] { ++finishes; }, 0.1f);
  scenes_->LoadAsync("Lv1", nullptr, [&] { ++finishes; }, 0.2f);
  // At 60 frames a second this is two seconds, well past both delays. Each wait must report on its
  // own, although the first load replaces the scene in between.
  Frames(120);
  EXPECT_EQ(finishes, 2);
  EXPECT_EQ(Scenes::Instance(), scenes_);
}

TEST_F(ScenesTest, PercentLoadedCountsAnOperationHeldAtTheActivationMarkAsComplete) {
  // With no operations listed, the loader counts as fully loaded.
  EXPECT_FLOAT_EQ(scenes_->PercentLoaded(), 1.0f);
  auto held = scenes_->LoadAsync("Lv1");
  // Without permission to activate, progress stops at 0.9, and that has to count as 1.
  held->allowSceneActivation = false;
  scenes_->asyncList().push_back(held);
  for (int i = 0; i < 300 && held->progress() < 0.9f; ++i) Frames(1);  // nothing to prepare: at once
  EXPECT_FLOAT_EQ(scenes_->PercentLoaded(), 1.0f);
  // Releases the held load so that it completes before the fixture is torn down.
  held->allowSceneActivation = true;
  Frames(3);
}

TEST_F(ScenesTest, AFailedLoadKeepsTheSceneAndNeverFinishes) {
  LogCapture log;
  bool finished = false;
  auto operation = scenes_->LoadAsync("Lv2", nullptr, [&] { finished = true; }, 0.1f);
  ASSERT_NE(operation, nullptr);
  // A failed operation also becomes done, so isDone alone doesn't mean success.
  FramesUntilDone(operation);
  Frames(5);
  EXPECT_TRUE(operation->failed());
  EXPECT_FALSE(finished);
  EXPECT_EQ(ActiveScene(), "Boot");
  EXPECT_TRUE(log.Contains("Scene 'Lv2' couldn't be loaded: unreadable"));

  // An unknown name is refused immediately with null, unlike "Lv2", which yields an operation that
  // fails later.
  EXPECT_EQ(scenes_->LoadAsync("Nowhere", nullptr, [&] { finished = true; }, 0.1f), nullptr);
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(ScenesTest, SynchronousLoadsByNameAndIndexAndReload) {
  scenes_->Load("Lv1");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Lv1");
  EXPECT_EQ(scenes_->CurrentSceneName(), "Lv1");
  scenes_->Load(0);
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Boot");
  scenes_->Reload();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Boot");
  // After three loads there is still exactly one loader: it was neither destroyed with a scene nor
  // duplicated.
  EXPECT_EQ(world.FindObjectsOfType<Scenes>().size(), 1u);
}

}  // namespace
