// The timed reward: the daily rollover, the play-time clock and the three claims of a day.
#include <string>
#include <vector>

#include "GameManangerFixture.h"

using engine::PlayerPrefs;
using flow_test::GameManangerTest;
using flow_test::kToday;

namespace {

// Tests of the timed reward through stored preferences and the game's static events. A test first
// writes the stored day number and record, because the manager takes them up when Create() runs.
// It then plays frames or raises actionGetReward and compares the stored record, the manager's
// time and timeClamp, the coin balance and the journal of HUD, popup and coin-flight calls.
// Restart() ends one manager so that the next Create() starts from what was stored.
void StoreRecord(const TimeReward& record) { PlayerPrefs::SetString(GameMananger::KEY_Reward_Time, record.ToJson()); }

// The next template is the stored day plus one, held within 1..10: 3 gives 4, while 10 and 25 both
// give 10 and -4 gives 1.
TEST_F(GameManangerTest, NewDayTakesTheTemplateAfterTheRecordsDay) {
  const struct {
    int storedDay;
    int templateUsed;
  } cases[] = {{0, 1}, {3, 4}, {9, 10}, {10, 10}, {25, 10}, {-4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("record day " + std::to_string(c.storedDay));
    // Set again on each pass, because the manager of the pass before has stored kToday.
    PlayerPrefs::SetInt(GameMananger::KEY_Day, kToday - 1);
    StoreRecord({c.storedDay, 1, 2, 3, 250.0f, 3});
    GameMananger* manager = Create();
    // The whole template replaces the record except for its time, which starts at 0.
    TimeReward expected = manager->timeRewards[static_cast<size_t>(c.templateUsed)];
    expected.time = 0.0f;
    EXPECT_EQ(StoredRecord(), expected);
    EXPECT_EQ(Int(GameMananger::KEY_Day), kToday);
    EXPECT_FLOAT_EQ(manager->time, 0.0f);
    // 300 is the wait with no claims made, so the 3 claims of the old record are gone too.
    EXPECT_FLOAT_EQ(manager->timeClamp, 300.0f);
    Restart();
  }
}

// The stored day is compared for equality alone, so a record from the same day number of another
// month is resumed with its claims and its 250 seconds.
TEST_F(GameManangerTest, OnlyTheDayOfTheMonthDecidesARollover) {
  const TimeReward stored{3, 1, 2, 3, 250.0f, 3};
  PlayerPrefs::SetInt(GameMananger::KEY_Day, kToday);  // a month later on the same day number
  StoreRecord(stored);
  GameMananger* manager = Create();
  EXPECT_EQ(StoredRecord(), stored);
  EXPECT_FLOAT_EQ(manager->time, 250.0f);
}

// The wait is not stored; it is worked out again from the claim count. Counts of three and more
// share the last wait, as 3 and 6 show.
TEST_F(GameManangerTest, RestartWaitFollowsTheClaimsAlreadyMade) {
  const struct {
    int claims;
    float wait;
  } cases[] = {{0, 300.0f}, {1, 600.0f}, {2, 1200.0f}, {3, 7.5f}, {6, 7.5f}};
  PlayerPrefs::SetInt(GameMananger::KEY_Day, kToday);
  for (const auto& c : cases) {
    StoreRecord({2, 1, 2, 3, 99.0f, c.claims});
    // The last argument is the wait after the third claim; 7.5 differs from the usual 5, so the
    // expected value can only come from here.
    GameMananger* manager =
        Create(flow_test::NumberedTemplates(), flow_test::SmallTable(), flow_test::ThreeSkins(), 7.5f);
    EXPECT_FLOAT_EQ(manager->timeClamp, c.wait) << c.claims << " claims";
    EXPECT_FLOAT_EQ(manager->time, 99.0f);
    Restart();
  }
}

// Day 5 would move on to 6, but a list of 4 entries does not reach entry 10. The rollover is then
// refused with an error and the player's record stays as it was.
TEST_F(GameManangerTest, ShortTemplateListKeepsTheRecordOnANewDay) {
  std::vector<TimeReward> templates = flow_test::NumberedTemplates();
  templates.resize(4);
  PlayerPrefs::SetInt(GameMananger::KEY_Day, kToday - 1);
  const TimeReward stored{5, 1, 2, 3, 20.0f, 1};
  StoreRecord(stored);
  engine::LogCapture log;
  Create(templates);
  EXPECT_EQ(StoredRecord(), stored);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "day 6 needs entries 0..10"));
}

TEST_F(GameManangerTest, UnreadableStoredRecordStartsAgainFromTheFirstTemplate) {
  PlayerPrefs::SetInt(GameMananger::KEY_Day, kToday);
  // JSON cut off in the middle of a value, under today's number, so that no rollover replaces it
  // first.
  PlayerPrefs::SetString(GameMananger::KEY_Reward_Time, "{\"day\":3,\"reward1\":");
  engine::LogCapture log;
  GameMananger* manager = Create();
  EXPECT_EQ(StoredRecord(), manager->timeRewards[0]);
  EXPECT_EQ(log.Count("timed-reward record is unreadable"), 1);
}

TEST_F(GameManangerTest, ClockCountsPlayTimeAndItsStoredCopyFollowsClosely) {
  GameMananger* manager = Create();
  std::vector<std::pair<float, float>> ticks;
  const int id = GameMananger::actionUpdateTimeReward.Add(
      [&](float remaining, float elapsed) { ticks.emplace_back(remaining, elapsed); });
  Seconds(2.0f);
  // One event a frame at 60 frames a second; the handler gets the time left, then the time played.
  ASSERT_EQ(ticks.size(), 120u);
  EXPECT_NEAR(ticks.back().second, 2.0f, 1e-3f);
  EXPECT_NEAR(ticks.back().first, 298.0f, 1e-3f);
  // Stored in quarter-second steps: a process killed now loses less than one.
  EXPECT_LE(StoredRecord().time, ticks.back().second);
  // With 2.0 s played, the stored time must lie above 1.75 and at most at 2.0.
  EXPECT_GT(StoredRecord().time, ticks.back().second - 0.25f);

  // A paused world (a rewarded video) does not count.
  engine::Time::SetTimeScale(0.0f);
  Seconds(1.0f);
  EXPECT_NEAR(ticks.back().second, 2.0f, 1e-3f);
  EXPECT_GT(StoredRecord().time, 1.75f);
  engine::Time::SetTimeScale(1.0f);

  // Quitting stores the clock exactly.
  manager->OnApplicationQuit();
  EXPECT_FLOAT_EQ(StoredRecord().time, manager->time);

  // The remaining time stops at 0.
  manager->time = 299.99f;
  // Two frames add about 0.033 s and carry the clock past the 300 s wait; the time left is held at
  // 0 instead of turning negative.
  Frames(2);
  EXPECT_FLOAT_EQ(ticks.back().first, 0.0f);
  // The event is static and the handler refers to the local ticks, so it has to go before the test
  // returns.
  GameMananger::actionUpdateTimeReward.Remove(id);
}

// Claims 0 -> 1 -> 2 -> 3: waits 300, 600, 1200, then 5 s; the fourth press is "out day".
TEST_F(GameManangerTest, ThreeClaimsADayThenOutDay) {
  GameMananger* manager = Create();
  ASSERT_FLOAT_EQ(manager->timeClamp, 300.0f);
  const struct {
    int coins;
    float waitAfter;
    int gemEventsAfterFlight;
  } claims[] = {{1000, 600.0f, 0}, {2000, 1200.0f, 0}, {3000, 5.0f, 1}};
  int balance = 0;
  for (size_t i = 0; i < std::size(claims); ++i) {
    SCOPED_TRACE("claim " + std::to_string(i + 1));
    // Moves the clock off 0, so that the check for 0 after the claim proves a reset. The event
    // grants the claim at once, with 1 s of the wait played.
    Seconds(1.0f);
    journal.clear();
    services.coinFlightsDone.clear();
    const int gems = gemEvents;
    GameMananger::actionGetReward.Raise();
    // The running balance is 1000, 3000, then 6000, and it is paid before the coin flight ends.
    balance += claims[i].coins;
    EXPECT_EQ(GameMananger::GetCoins(), balance);
    EXPECT_EQ(gemEvents, gems + 1);
    EXPECT_FLOAT_EQ(manager->time, 0.0f);
    EXPECT_FLOAT_EQ(manager->timeClamp, claims[i].waitAfter);
    EXPECT_EQ(StoredRecord().indexReward, static_cast<int>(i) + 1);
    EXPECT_TRUE(Journaled("fly 10x10 from 10 to 500"));
    EXPECT_EQ(Journaled("hide btnRewardTime"), i == 2);
    // Must hold before the call below indexes the list.
    ASSERT_EQ(services.coinFlightsDone.size(), 1u);
    // Ends the flight by hand. After the third claim this raises one more gem event; after the
    // first two it raises none.
    services.coinFlightsDone[0]();
    EXPECT_EQ(gemEvents, gems + 1 + claims[i].gemEventsAfterFlight);
  }
  // The wait starts again from the claim.
  float remaining = -1.0f;
  const int id = GameMananger::actionUpdateTimeReward.Add([&](float left, float) { remaining = left; });
  Frames(1);
  EXPECT_NEAR(remaining, 5.0f - 1.0f / 60.0f, 1e-4f);
  GameMananger::actionUpdateTimeReward.Remove(id);

  engine::LogCapture log;
  journal.clear();
  GameMananger::actionGetReward.Raise();
  EXPECT_TRUE(log.Contains("out day"));
  EXPECT_EQ(GameMananger::GetCoins(), balance);
  EXPECT_FLOAT_EQ(manager->timeClamp, 5.0f);
  EXPECT_TRUE(journal.empty());
  // The press pays nothing and leaves the wait alone, yet it is counted: 3 becomes 4.
  EXPECT_EQ(StoredRecord().indexReward, 4);
}

TEST_F(GameManangerTest, WaitsAreTheSameAfterARestart) {
  Create();
  Seconds(1.0f);
  GameMananger::actionGetReward.Raise();
  // The claim set the clock to 0, so these 10 seconds are what the restart has to bring back, less
  // one quarter-second step at most.
  Seconds(10.0f);
  Restart();  // without quitting: at most one stored step of the clock is lost
  GameMananger* restarted = Create();
  EXPECT_FLOAT_EQ(restarted->timeClamp, 600.0f);
  EXPECT_LE(restarted->time, 10.0f + 1e-3f);
  EXPECT_GT(restarted->time, 9.75f - 1e-3f);
}

TEST_F(GameManangerTest, SkinRewardsGiveNothingOnceEverySkinIsOwned) {
  std::vector<TimeReward> templates = flow_test::NumberedTemplates();
  // A reward of -1 is a skin instead of an amount of coins; here the three rewards of the day are
  // skins.
  templates[0] = {0, -1, -1, -1, 0.0f, 0};
  GameMananger* manager = Create(templates);
  for (int k = 0; k < 3; ++k) PrefData::SetUnlockSkin(k, true);
  const float waits[] = {600.0f, 1200.0f, 5.0f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("claim " + std::to_string(i + 1));
    journal.clear();
    const int gems = gemEvents;
    GameMananger::actionGetReward.Raise();
    EXPECT_EQ(GameMananger::GetCoins(), 0);
    EXPECT_EQ(gemEvents, gems);
    EXPECT_FALSE(Journaled("show PopUpGetSkin"));
    EXPECT_FLOAT_EQ(manager->timeClamp, waits[i]);
    // The claims still advance the waits, but the journal stays empty until the third one hides
    // the button.
    EXPECT_EQ(journal, i == 2 ? std::vector<std::string>{"hide btnRewardTime"} : std::vector<std::string>{});
  }
}

TEST_F(GameManangerTest, SkinRewardOpensTheSkinPopupWhileASkinIsLocked) {
  std::vector<TimeReward> templates = flow_test::NumberedTemplates();
  // Skin, 200 coins, skin. With skin 0 owned and others locked, the first claim opens the popup
  // and pays no coins; the second pays the 200.
  templates[0] = {0, -1, 200, -1, 0.0f, 0};
  Create(templates);
  PrefData::SetUnlockSkin(0, true);
  GameMananger::actionGetReward.Raise();
  EXPECT_EQ(journal, std::vector<std::string>{"show PopUpGetSkin"});
  EXPECT_EQ(GameMananger::GetCoins(), 0);
  GameMananger::actionGetReward.Raise();
  EXPECT_EQ(GameMananger::GetCoins(), 200);
}

TEST_F(GameManangerTest, ClaimWorksWithoutTheCoinFlight) {
  // With no provider for the flight, the coins and the gem event must still arrive, since neither
  // waits for the flight to end.
  Seams::Get().coins.Unplug(services);
  Create();
  GameMananger::actionGetReward.Raise();
  EXPECT_EQ(GameMananger::GetCoins(), 1000);
  EXPECT_EQ(gemEvents, 1);
}

}  // namespace
