// The level lifecycle: first start, scene choice, win, loss, replay and next level.
#include <string>
#include <vector>

#include "GameManangerFixture.h"
#include "audio/AudioMananger.h"
#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"

using engine::PlayerPrefs;
using flow_test::GameManangerTest;
using flow_test::kToday;

namespace {

// Create wakes the manager outside a frame, so the defaults must be stored by the time it returns,
// while the scene load waits for the first frame. The checks before and after Frames(1) keep these
// two stages apart.
TEST_F(GameManangerTest, FirstStartStoresTheDefaultsAndLoadsLevelOne) {
  GameMananger* manager = Create();
  EXPECT_EQ(GameMananger::Ins, manager);
  EXPECT_TRUE(GameMananger::isPauseGame);
  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_FALSE(GameMananger::isAvailGame());

  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 1);
  EXPECT_EQ(Int(GameMananger::KEY_COINS), 0);
  EXPECT_EQ(Int(GameMananger::KEY_Reward_Income), 1);
  EXPECT_EQ(Int(GameMananger::KEY_Reward_Runner), 1);
  EXPECT_EQ(Int(GameMananger::KEY_SHOW_TRIAL_OR_PIG), 1);
  EXPECT_EQ(Int(GameMananger::KEY_Day), kToday);
  EXPECT_EQ(PlayerPrefs::GetString(GameMananger::KEY_Reward_Time), manager->timeRewards[0].ToJson());
  // Create hands over a timeClamp of 5, which reads 60 times as much after waking. A stored record
  // with indexReward 1 doubles it to 600, as the next test shows.
  EXPECT_FLOAT_EQ(manager->timeClamp, 300.0f);
  EXPECT_FLOAT_EQ(manager->time, 0.0f);

  EXPECT_TRUE(journal.empty()) << "nothing is loaded before the first frame";
  Frames(1);  // ReadyGame: the scene load is asked for and happens at the end of the frame
  EXPECT_EQ(ActiveScene(), "Lv1");
  EXPECT_EQ(sceneBuilds["Lv1"], 1);
  // PopupPolicy appears because nothing is stored under KEY_POLICY; tests that store 1 there keep
  // this line out of their journals.
  EXPECT_EQ(journal, (std::vector<std::string>{"start Level 1", "ShowBanner", "show PopupPolicy"}));
}

TEST_F(GameManangerTest, StoredValuesSurviveCreationAndAcceptedPolicyStaysClosed) {
  PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 12);
  PlayerPrefs::SetInt(GameMananger::KEY_COINS, 345);
  PlayerPrefs::SetInt(GameMananger::KEY_Reward_Income, 4);
  PlayerPrefs::SetInt(GameMananger::KEY_SHOW_TRIAL_OR_PIG, 6);
  // With today's number stored, this counts as another start on the same day, and the stored
  // reward record must come back untouched.
  PlayerPrefs::SetInt(GameMananger::KEY_Day, kToday);
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  const TimeReward stored{4, 1, 2, 3, 42.5f, 1};
  PlayerPrefs::SetString(GameMananger::KEY_Reward_Time, stored.ToJson());

  GameMananger* manager = Create();
  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 12);
  EXPECT_EQ(GameMananger::GetCoins(), 345);
  EXPECT_EQ(Int(GameMananger::KEY_Reward_Income), 4);
  EXPECT_EQ(Int(GameMananger::KEY_SHOW_TRIAL_OR_PIG), 6);
  EXPECT_EQ(StoredRecord(), stored);
  // The wait follows the claims already made; the clock goes on from the stored time.
  EXPECT_FLOAT_EQ(manager->timeClamp, 600.0f);
  EXPECT_FLOAT_EQ(manager->time, 42.5f);

  Frames(1);
  EXPECT_EQ(ActiveScene(), "Lv12");
  EXPECT_FALSE(Journaled("show PopupPolicy"));
}

TEST_F(GameManangerTest, LevelsCycleThroughTheFiftySevenScenes) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  GameMananger* manager = Create();
  Frames(1);
  // The scene number is (level - 1) mod 57 + 1: level 58 gives 57 mod 57 = 0 and so Lv1, level 114
  // gives 113 mod 57 = 56 and so Lv57. The table sits on both sides of each wrap.
  const struct {
    int level;
    const char* scene;
  } cases[] = {{1, "Lv1"}, {2, "Lv2"}, {57, "Lv57"}, {58, "Lv1"}, {59, "Lv2"}, {114, "Lv57"}, {115, "Lv1"}};
  for (const auto& c : cases) {
    journal.clear();
    manager->LoadLevelIn(c.level);  // outside a frame the scene loads at once
    EXPECT_EQ(ActiveScene(), c.scene) << "level " << c.level;
    EXPECT_EQ(Int(GameMananger::KEY_LEVEL), c.level);
    // The report carries the level number itself, not the scene number.
    EXPECT_TRUE(Journaled("start Level " + std::to_string(c.level))) << "level " << c.level;
  }
  // A damaged counter still names a scene instead of "Lv0".
  EXPECT_EQ(GameMananger::LevelSceneName(0), "Lv57");
  // The remainder must not go negative here: -56 - 1 = -57 is a whole multiple of 57, so the
  // result is Lv1, while 0 - 1 = -1 has to count as 56 and give Lv57. The plain % operator would
  // leave -1.
  EXPECT_EQ(GameMananger::LevelSceneName(-56), "Lv1");
}

TEST_F(GameManangerTest, LoadingGoesThroughTheLoadingPopupWhenThereIsOne) {
  struct LoadingPopup final : ILoading {
    void LoadScence(const std::string& name, std::function<void()> action, float delay) override {
      asked.push_back(name + (action ? " with action" : "") + " after " + std::to_string(delay));
    }
    std::vector<std::string> asked;
  } popup;
  Seams::Get().loading.Plug(popup);
  const std::vector<std::string>& asked = popup.asked;
  PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 60);
  Create();
  Frames(1);
  EXPECT_EQ(asked, std::vector<std::string>{"Lv3 after 1.000000"});
  EXPECT_TRUE(sceneBuilds.empty()) << "the popup loads the scene, not the manager";
  // The popup is a local object, so it has to leave the slot before the test body ends and the
  // fixture tears down.
  Seams::Get().loading.Unplug(popup);
}

// A won level with no ad manager: the win flow goes on at once.
TEST_F(GameManangerTest, WinsAlternateGiftAndTrialOnEveryFifthLevel) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  Create();
  Frames(1);
  // On multiples of five an odd counter gives the gift and an even one the trial; the counter then
  // moves on by one, and only the 7 diamonds are paid at once. On other levels the counter stays,
  // and the 150 reward is added to the diamonds.
  const struct {
    int level;
    int counter;
    const char* popup;
    int coinsGained;  // with 7 diamonds collected
    int counterAfter;
    bool winScreenLoaded;
  } cases[] = {
      {4, 1, "show PopupWinGame", 7 + 150, 1, true},
      {5, 1, "show PopupGift", 7, 2, false},
      {10, 2, "show PopupTrial", 7, 3, false},
      {15, 3, "show PopupGift", 7, 4, false},
      {11, 4, "show PopupWinGame", 7 + 150, 4, true},
  };
  diamond = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, c.level);
    PlayerPrefs::SetInt(GameMananger::KEY_SHOW_TRIAL_OR_PIG, c.counter);
    // These start away from their expected results, so the checks below can see the win put the
    // runner level back to 1 and use up one skin trial.
    PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, 3);
    PrefData::CountSkinTrial(2);
    // The cases run on one manager and their coins pile up, so each case measures the gain and not
    // the total.
    const int coinsBefore = GameMananger::GetCoins();
    journal.clear();

    GameMananger::CompleteLevel(150);

    EXPECT_TRUE(GameMananger::isOverGame);
    EXPECT_EQ(GameMananger::GetCoins() - coinsBefore, c.coinsGained);
    EXPECT_EQ(Int(GameMananger::KEY_SHOW_TRIAL_OR_PIG), c.counterAfter);
    EXPECT_EQ(Int(GameMananger::KEY_LEVEL), c.level + 1);
    EXPECT_EQ(Int(GameMananger::KEY_Reward_Runner), 1);
    EXPECT_EQ(PrefData::CountSkinTrial(), 1);
    std::vector<std::string> expected{c.popup};
    if (c.winScreenLoaded) expected.push_back("WinGame Load 157");
    expected.push_back("end Level " + std::to_string(c.level) + " won");
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(GameManangerTest, WinWaitsForTheInterstitialToClose) {
  Create();
  Frames(1);
  DelegateShowAdsCb callback;
  std::vector<std::string> requests;
  // Returning true tells the manager that an ad is showing; the callback is kept so the test can
  // decide when, and with which values, the ad reports back.
  services.showFull = [&](DelegateShowAdsCb cb, bool isRequest, int typeInGame) {
    requests.push_back(std::string(isRequest ? "request" : "no request") + " tag " + std::to_string(typeInGame));
    callback = std::move(cb);
    return true;
  };
  PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 2);
  GameMananger::CompleteLevel(150);
  EXPECT_EQ(requests, std::vector<std::string>{"request tag 1"});
  ASSERT_TRUE(callback);
  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 2) << "nothing happens while the ad shows";

  callback(2, 0, 1);  // will show
  callback(IAds::ADS_S_DID_DIS_C, 0, 4);  // someone else's interstitial
  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 2);
  EXPECT_FALSE(Journaled("show PopupWinGame"));

  // The win goes on only when the closing state arrives with tag 1, the tag it was requested with.
  // The first call above had the wrong state, the second the wrong tag. No diamonds were
  // collected, so exactly 150 coins follow.
  callback(IAds::ADS_S_DID_DIS_C, 3, 1);
  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 3);
  EXPECT_EQ(GameMananger::GetCoins(), 150);
  EXPECT_TRUE(Journaled("show PopupWinGame"));
  EXPECT_TRUE(Journaled("end Level 2 won"));
}

TEST_F(GameManangerTest, LossKeepsTheLevelAndRestartReloadsTheSameScene) {
  PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 3);
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  Create();
  Frames(1);
  ASSERT_EQ(ActiveScene(), "Lv3");
  GameMananger::StartGame();
  EXPECT_TRUE(GameMananger::isAvailGame());
  PrefData::CountSkinTrial(2);
  journal.clear();

  GameMananger::EndGame();
  EXPECT_TRUE(GameMananger::isOverGame);
  EXPECT_FALSE(GameMananger::isAvailGame());
  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 3);
  EXPECT_EQ(PrefData::CountSkinTrial(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"show PopupGameOver", "end Level 3 lost"}));

  journal.clear();
  // The restart must announce GEM_CHANGED exactly once; earlier steps may have raised it too, so
  // the count is compared with its value just before.
  const int gemsBefore = gemEvents;
  GameMananger::ResetGame();
  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_TRUE(GameMananger::isPauseGame);
  EXPECT_EQ(gemEvents, gemsBefore + 1);
  EXPECT_EQ(ActiveScene(), "Lv3");
  // The scene name is the same before and after, so only the build count proves a reload: one
  // build from the first frame, one from the restart.
  EXPECT_EQ(sceneBuilds["Lv3"], 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"AppearUI", "hide PopupGameOver", "start Level 3", "ShowBanner"}));
  EXPECT_EQ(Int(GameMananger::KEY_LEVEL), 3);
}

TEST_F(GameManangerTest, NextLevelLoadsTheAdvancedLevelAndAsksForNotificationsAtThree) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 2);
  Create();
  Frames(1);
  GameMananger::StartGame();
  GameMananger::CompleteLevel(150);
  journal.clear();

  // CompleteLevel has already stored level 3; NextLevel loads that number and does not advance it
  // again. It hides both PopupWinGame and PopupGift, although only the first was shown here.
  GameMananger::NextLevel();
  EXPECT_EQ(ActiveScene(), "Lv3");
  EXPECT_EQ(journal, (std::vector<std::string>{"start Level 3", "ShowBanner", "AppearUI", "hide PopupWinGame",
                                               "hide PopupGift", "ShowRateDialog 1", "RequestDeviceNotify"}));
  // The new level waits for the first drag.
  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_TRUE(GameMananger::isPauseGame);
  EXPECT_FALSE(GameMananger::isAvailGame());

  // The second round arrives at level 4, which shows that the notification request belongs to
  // reaching level 3 and not to every NextLevel.
  GameMananger::StartGame();
  GameMananger::CompleteLevel(150);
  journal.clear();
  GameMananger::NextLevel();
  EXPECT_EQ(ActiveScene(), "Lv4");
  EXPECT_FALSE(Journaled("RequestDeviceNotify"));
}

// isOverGame works as a latch: once EndGame sets it, StartGame does nothing until ResetGame clears
// it.
TEST_F(GameManangerTest, AnEndedLevelStaysEndedUntilItsEndScreenIsAnswered) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  Create();
  Frames(1);
  GameMananger::StartGame();
  GameMananger::EndGame();
  journal.clear();
  GameMananger::StartGame();  // the finger drags on after the loss
  EXPECT_TRUE(GameMananger::isOverGame);
  EXPECT_FALSE(GameMananger::isAvailGame());
  EXPECT_TRUE(journal.empty()) << "nothing starts: no label, no player, no HUD slide";
  GameMananger::ResetGame();
  GameMananger::StartGame();
  EXPECT_TRUE(GameMananger::isAvailGame()) << "restart answered the lose screen";
}

TEST_F(GameManangerTest, StartGameRunsTheLevel) {
  Create();
  Frames(1);
  journal.clear();
  GameMananger::StartGame();
  EXPECT_FALSE(GameMananger::isPauseGame);
  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_TRUE(GameMananger::isPlayGame());
  EXPECT_EQ(journal, (std::vector<std::string>{"show label", "StartPlayer", "HideUI"}));
}

TEST_F(GameManangerTest, FootstepsRunWhileTheLevelRuns) {
  AudioMananger* audio = CreateAudioMananger(GameSoundSetup());
  ASSERT_NE(audio, nullptr);
  Create();
  Frames(1);
  // Reads the state of all the footstep loops afresh on each call, in the order of soundFootStep;
  // only the third one runs during a level.
  auto playing = [&] {
    std::vector<bool> loops;
    for (const auto& loop : audio->soundFootStep) loops.push_back(loop->isPlaying());
    return loops;
  };
  GameMananger::StartGame();
  EXPECT_EQ(playing(), (std::vector<bool>{false, false, true})) << "the crowd's loop";
  GameMananger::EndGame();
  EXPECT_EQ(playing(), (std::vector<bool>{false, false, false}));
  // The restart is needed before the second run, since StartGame is ignored after a loss. That run
  // then covers the win, which must silence the loop just as the loss did.
  GameMananger::ResetGame();
  GameMananger::StartGame();
  GameMananger::CompleteLevel(150);
  EXPECT_EQ(playing(), (std::vector<bool>{false, false, false}));
  // The fixture destroys only the managers made by Create, so the test has to remove the audio
  // object itself.
  engine::Destroy(&audio->gameObject());
}

TEST_F(GameManangerTest, ASecondManagerDestroysItselfAndChangesNothing) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  GameMananger* first = Create();
  Frames(1);
  // The duplicate may already be gone when Create returns, or go soon after; a Ref can be asked
  // whether its object still lives, which a raw pointer cannot.
  const engine::Ref<GameMananger> secondRef(Create());
  Frames(2);
  EXPECT_EQ(GameMananger::Ins, first);
  EXPECT_FALSE(secondRef) << "the copy is gone";
  EXPECT_EQ(sceneBuilds["Lv1"], 1) << "only the first manager loads a level";

  // If the copy had left a handler behind, this win would pay twice and give 300.
  GameMananger::CompleteLevel(150);
  EXPECT_EQ(GameMananger::GetCoins(), 150) << "one win handler, not two";
}

TEST_F(GameManangerTest, ManagerSurvivesSceneLoads) {
  engine::Ref<GameMananger> manager(Create());
  Frames(1);
  manager->LoadLevelIn(5);
  manager->LoadLevelIn(6);
  ASSERT_TRUE(manager);
  EXPECT_EQ(GameMananger::Ins, manager.get());
}

TEST_F(GameManangerTest, StartingCrowdFollowsTheRunnerLevel) {
  GameMananger* manager = Create();
  // The table has rows for runner levels 1 to 3 with 3, 4 and 6 members. A level without a row,
  // whether above the table or 0, gets the last row's 6.
  const struct {
    int runnerLevel;
    int members;
  } cases[] = {{1, 3}, {2, 4}, {3, 6}, {4, 6}, {99, 6}, {0, 6}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, c.runnerLevel);
    EXPECT_EQ(manager->GetRunnerInit(), c.members) << "runner level " << c.runnerLevel;
  }
  // With no rows left there is no last one to fall back on, so the crowd starts with a single
  // member and an error is logged. The capture must exist before the call to see that message.
  manager->cfgLevel.rewardRunner.clear();
  engine::LogCapture log;
  EXPECT_EQ(manager->GetRunnerInit(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "rewardRunner is empty"));
}

TEST_F(GameManangerTest, CoinsAddAndSaturate) {
  Create();
  GameMananger::AddCoins(250);
  GameMananger::AddCoins(-100);
  EXPECT_EQ(GameMananger::GetCoins(), 150);
  // Only 5 more coins fit into an int, so adding 100 must stop at the maximum instead of wrapping
  // to a negative balance.
  PlayerPrefs::SetInt(GameMananger::KEY_COINS, std::numeric_limits<int>::max() - 5);
  GameMananger::AddCoins(100);
  EXPECT_EQ(GameMananger::GetCoins(), std::numeric_limits<int>::max());
}

TEST_F(GameManangerTest, QuittingEndsAnyTrialSkin) {
  Create();
  PrefData::SetUnlockSkin(1, true);
  PrefData::CurSKin(2);  // worn on trial: skin 2 is locked
  // This is the skin to return to: quitting clears the two remaining trials and puts skin 1 back
  // in place of the locked skin 2.
  PrefData::CurSkinDef(1);
  PrefData::CountSkinTrial(2);
  world.SendApplicationQuit();
  EXPECT_EQ(PrefData::CountSkinTrial(), 0);
  EXPECT_EQ(PrefData::CurSKin(), 1) << "the owned skin is worn again";
}

TEST_F(GameManangerTest, IsFullSkinWhenEveryCatalogueSkinIsUnlocked) {
  GameMananger* manager = Create();
  EXPECT_FALSE(manager->IsFullSKin());
  PrefData::SetUnlockSkin(0, true);
  // Skin 1 is left locked between two unlocked ones, so looking at just the first or last
  // catalogue entry would give the wrong answer.
  PrefData::SetUnlockSkin(2, true);
  EXPECT_FALSE(manager->IsFullSKin());
  PrefData::SetUnlockSkin(1, true);
  EXPECT_TRUE(manager->IsFullSKin());
}

}  // namespace
