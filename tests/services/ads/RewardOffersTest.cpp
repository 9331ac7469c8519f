// The rewarded offers inside a level (the neutral crowd and the diamond machine) played through
// the real ad manager and app services with the desktop stand-in's video: watched to the end
// pays, closed early shows the not-watched notice.
#include <gtest/gtest.h>

#include <string>

#include "level/enemies/CrownAds.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "level/enemies/ObsMachineAds.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "services/ServicesSetup.h"
#include "services/ads/AdsManager.h"
#include "services/app/MyApp.h"
#include "services/plugin/PluginBridge.h"
#include "services/plugin/desktop/VideoPanel.h"

namespace {

constexpr const char* kNotWatched = "You must watch full video to receive this reward.";

class RewardOffersTest : public enemy_test::EnemyLevelTest {
 protected:
  // The services of a run with the desktop stand-in answering `video`; its ad configuration
  // reply ends the consent step within the first frames.
  void Install(DesktopAnswers::Video video) {
    ServicesOptions options;
    options.plugin = ServicesOptions::PluginKind::Desktop;
    options.desktop.video = video;
    options.server = "http://127.0.0.1:9";  // nothing listens on the discard port
    installed = InstallServices(options);
    Frames(3);
    ASSERT_EQ(installed.app->mOpenAtt, 0);
  }
  ~RewardOffersTest() override { SetPlugin(nullptr); }

  // Closes the video panel early by its button, as a player or a pointer script does.
  bool PressClose() {
    engine::GameObject* close = engine::GameObject::Find(VideoPanel::kCloseButton);
    if (!close) return false;
    close->GetComponent<engine::Button>()->onClick.Invoke();
    return true;
  }

  InstalledServices installed;
  engine::LogCapture log;
};

TEST_F(RewardOffersTest, TheNeutralCrowdJoinsWhenTheVideoIsWatched) {
  Install(DesktopAnswers::Video::Play);
  engine::PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 3);
  Build(enemy_test::Objects({enemy_test::Entry("neutralCrowd", 20)}));
  CrownAds* neutral = Find<CrownAds>();
  ASSERT_TRUE(neutral->gameObject().activeSelf()) << "the stand-in has a video";
  const int recruits = Standing(*neutral);
  GrowTo(5);
  ASSERT_TRUE(RunFor(5.0f, [&] { return engine::GameObject::Find("VideoPanel") != nullptr; }));
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the level stands still while the video plays";
  const int before = Count();
  Seconds(3.5f);  // the stand-in's video runs 3 s of unscaled time
  Frames(3);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Count(), before + recruits);
  EXPECT_FALSE(log.Contains(kNotWatched));
}

TEST_F(RewardOffersTest, TheNeutralCrowdStaysWhenTheVideoIsClosedEarly) {
  Install(DesktopAnswers::Video::Play);
  Build(enemy_test::Objects({enemy_test::Entry("neutralCrowd", 20)}));
  GrowTo(5);
  ASSERT_TRUE(RunFor(5.0f, [&] { return engine::GameObject::Find("VideoPanel") != nullptr; }));
  Frames(2);
  const int before = Count();
  ASSERT_TRUE(PressClose());
  Frames(3);
  EXPECT_TRUE(log.Contains(kNotWatched));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_LE(Count(), before) << "nobody joined";
}

TEST_F(RewardOffersTest, TheDiamondMachinePaysForAWatchedVideoOnly) {
  for (DesktopAnswers::Video video : {DesktopAnswers::Video::Watch, DesktopAnswers::Video::Close}) {
    SCOPED_TRACE(video == DesktopAnswers::Video::Watch ? "watched" : "closed");
    Install(video);
    log.Clear();
    Build(enemy_test::Objects({enemy_test::Entry("diamondMachine", 20)}));
    ObsMachineAds* machine = Find<ObsMachineAds>();
    ASSERT_TRUE(machine->gameObject().activeSelf());
    const int shown = machine->diamond;
    const int before = Crowd().diamond;
    GrowTo(4);
    ASSERT_TRUE(RunFor(5.0f, [&] { return !machine->activeObs; }));
    Frames(4);
    if (video == DesktopAnswers::Video::Watch) {
      EXPECT_EQ(Crowd().diamond, before + shown);
      EXPECT_FALSE(log.Contains(kNotWatched));
    } else {
      EXPECT_EQ(Crowd().diamond, before);
      EXPECT_TRUE(log.Contains(kNotWatched));
    }
    world.ReplaceScenes("Next", -1);
    world.Step(0.0f);
  }
}

}  // namespace
