#include "flow/loading/Loading.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameMananger.h"
#include "flow/loading/Scenes.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "seams/Seams.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Writes the HUD and popup calls the loading screen makes.
class Recorder final : public IHud, public IPopups {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  void HideUILoading() override { journal_.push_back("HideUILoading"); }
  void AppearUILoading() override { journal_.push_back("AppearUILoading"); }
  void Show(Popup popup) override { journal_.push_back(popup == Popup::PopupPolicy ? "show PopupPolicy" : "show ?"); }

 private:
  std::vector<std::string>& journal_;
};

// The first scene holds the loading screen; "Lv1" records when it becomes active.
class LoadingTest : public WorldFixture {
 protected:
  LoadingTest() : recorder(journal) {
    Debug::SetStderrEnabled(false);  // the tests read the lines they provoke from a LogCapture
    PlayerPrefs::Open(dir.path());
    Seams::Get().hud.Plug(recorder);
    Seams::Get().popups.Plug(recorder);
    std::vector<SceneDefinition> scenes;
    SceneDefinition first;
    first.name = "Logo";
    first.build = [this](Scene&, const std::shared_ptr<void>&) { loading = Loading::Create(); };
    scenes.push_back(std::move(first));
    for (const std::string name : {"Lv1", "Lv2", "Lv3"}) {
      SceneDefinition level;
      level.name = name;
      level.prepare = [this, name](const std::function<void(float)>&) {
        const bool unreadable = std::find(broken.begin(), broken.end(), name) != broken.end();
        return unreadable ? PreparedScene{nullptr, "unreadable"} : PreparedScene{};
      };
      level.build = [this, name](Scene&, const std::shared_ptr<void>&) {
        journal.push_back(name + " active");
        GameObject::Create("Level");
      };
      scenes.push_back(std::move(level));
    }
    world.scenes().SetBuildList(std::move(scenes));
  }
  ~LoadingTest() override {
    Debug::SetStderrEnabled(true);
    Seams::Get().hud.Unplug(recorder);
    Seams::Get().popups.Unplug(recorder);
    PlayerPrefs::Close();
  }
  void Launch() { world.scenes().LoadScene(0); }
  bool Has(const std::string& line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }

  test::TempDir dir;
  std::vector<std::string> broken;  // scenes whose content cannot be read
  std::vector<std::string> journal;
  Recorder recorder;
  Loading* loading = nullptr;
};

TEST_F(LoadingTest, FirstLaunchHoldsTheLevelHalfASecondThenBringsTheBarsAndThePolicy) {
  Launch();
  ASSERT_NE(loading, nullptr);
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"HideUILoading"});
  // Progress is reported as 1 from the start: a sixth of the remaining gap per frame.
  Frames(25);
  EXPECT_EQ(world.scenes().GetActiveScene().name(), "Logo");
  EXPECT_GT(loading->current(), 0.98f);
  EXPECT_LT(loading->current(), 1.0f);
  FramesUntil([&] { return Has("show PopupPolicy"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"HideUILoading", "Lv1 active", "AppearUILoading", "show PopupPolicy"}));
  EXPECT_GE(world.time().frameCount, 30);  // not before the hold is over
}

TEST_F(LoadingTest, OnceThePolicyIsAcceptedOnlyTheBarsReturn) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  Launch();
  FramesUntil([&] { return Has("AppearUILoading"); });
  Frames(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"HideUILoading", "Lv1 active", "AppearUILoading"}));
}

// A first level scene that cannot be loaded: one line, and the next level scene that can be is
// loaded in its place, held as long, with the bars and the policy after it as usual.
TEST_F(LoadingTest, WhenTheFirstLevelSceneCannotLoadTheNextOneThatCanIsLoadedInstead) {
  broken = {"Lv1", "Lv2"};
  LogCapture log;
  Launch();
  FramesUntil([&] { return Has("show PopupPolicy"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"HideUILoading", "Lv3 active", "AppearUILoading", "show PopupPolicy"}));
  EXPECT_EQ(world.scenes().GetActiveScene().name(), "Lv3");
  EXPECT_EQ(log.Count("Scene 'Lv1' couldn't be loaded: unreadable"), 1);
  EXPECT_EQ(log.Count("Scene 'Lv2' couldn't be loaded: unreadable"), 1);
}

// No level scene loads: the loading screen stays, each scene named once, none tried again.
TEST_F(LoadingTest, WhenNoLevelSceneCanLoadTheLoadingScreenStays) {
  broken = {"Lv1", "Lv2", "Lv3"};
  LogCapture log;
  Launch();
  FramesUntil([&] { return log.Count("Scene 'Lv3' couldn't be loaded") > 0; });
  Frames(60);
  EXPECT_EQ(world.scenes().GetActiveScene().name(), "Logo");
  EXPECT_EQ(journal, std::vector<std::string>{"HideUILoading"});
  for (const char* name : {"Lv1", "Lv2", "Lv3"}) EXPECT_EQ(log.Count("Scene '" + std::string(name) + "' couldn't"), 1) << name;
}

}  // namespace
