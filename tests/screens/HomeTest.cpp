// The HUD's home state and the home screen's logic: slides, level strip, upgrade purchases by
// coins and by video, the repeat guard of the buy buttons, the countdown and its claim, and
// stored steps outside their table.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "progression/currency/CoinsManager.h"
#include "progression/rewards/CountdownText.h"
#include "screens/common/UpgradeSteps.h"
#include "screens/ends/PopUpAdsReward.h"
#include "screens/home/PopUpHome.h"
#include "ui/events/EventDispatcher.h"
#include "ScreensFixture.h"

namespace {

using screens_test::ScreensTest;
using engine::PlayerPrefs;

// Runs the HUD and the home screen through taps, frames and dispatched events, and checks the
// outcome in three places: widget positions and texts, the coin balance, and the upgrade steps in
// PlayerPrefs. A stored step is the one to buy next, and its table row decides whether it costs
// coins or a video. Steps that a test needs are stored before Start(), which is also what corrects
// values outside the table. The countdown text and the bonus sums are tested at the end as plain
// functions.
engine::Button* ButtonOf(const engine::Ref<engine::RectTransform>& holder) {
  return holder->gameObject().GetComponentInChildren<engine::Button>();
}

class HomeTest : public ScreensTest {
 protected:
  // Dereferences the shared instance, so it may be called only once Start() has created the home
  // screen.
  PopUpHome& Home() { return *PopUpHome::Ins.get(); }
  // The fallback of -1 cannot be mistaken for a real step, as these begin at 1.
  int IncomeStep() { return PlayerPrefs::GetInt(GameMananger::KEY_Reward_Income, -1); }
  int RunnerStep() { return PlayerPrefs::GetInt(GameMananger::KEY_Reward_Runner, -1); }
};

TEST_F(HomeTest, PlayingSlidesTheHomeControlsOffAndTheNextLevelBringsThemBack) {
  Start();
  EXPECT_TRUE(hud->mUIDrag->gameObject().activeSelf());
  GameMananger::StartGame();
  EXPECT_FALSE(hud->mUIDrag->gameObject().activeSelf()) << "the hint goes at once";
  // Long enough for the slides to end, in both directions. The hint does not slide; it is switched
  // off directly.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(hud->mBtnSetting->anchoredPosition().x, -200.0f);
  EXPECT_FLOAT_EQ(hud->mBtnShop->anchoredPosition().x, 200.0f);
  EXPECT_FLOAT_EQ(hud->mUICoin->anchoredPosition().x, 200.0f);
  EXPECT_FLOAT_EQ(hud->mBtnRunner->anchoredPosition().y, -800.0f);
  EXPECT_FLOAT_EQ(hud->mBtnInCome->anchoredPosition().y, -800.0f);
  // Called directly in place of a level change, and must bring the controls back to their resting
  // places.
  hud->AppearUI();
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(hud->mBtnSetting->anchoredPosition().x, 94.0f);
  EXPECT_FLOAT_EQ(hud->mBtnShop->anchoredPosition().x, -100.0f);
  EXPECT_FLOAT_EQ(hud->mUICoin->anchoredPosition().x, -178.8f);
  EXPECT_FLOAT_EQ(hud->mBtnRunner->anchoredPosition().y, 0.0f);
  EXPECT_TRUE(hud->mUIDrag->gameObject().activeSelf());
}

// The banner shows after the HUD started; the bottom bar moves clear of it, and back when it hides.
TEST_F(HomeTest, TheBottomBarKeepsClearOfTheBannerWhenItShowsAndHides) {
  Start();
  // The bar rests at half its height plus a gap of 50; a banner of 150 lifts that to half its
  // height plus 200.
  const float halfBar = 0.5f * hud->mBottom->size().y;
  EXPECT_FLOAT_EQ(hud->mBottom->anchoredPosition().y, halfBar + 50.0f);
  // The height is set before the event goes out, because the HUD moves the bar while the event is
  // being dispatched.
  videos.bannerHeight = 150;
  EventDispatcher::Instance().Dispatch(std::string(IAds::KEY_VISIBLE_BANNER));
  EXPECT_FLOAT_EQ(hud->mBottom->anchoredPosition().y, halfBar + 150.0f + 50.0f);
  videos.bannerHeight = 0;
  EventDispatcher::Instance().Dispatch(std::string(IAds::KEY_INVISIBLE_BANNER));
  EXPECT_FLOAT_EQ(hud->mBottom->anchoredPosition().y, halfBar + 50.0f);
}

TEST_F(HomeTest, TheStripShowsTheBlockOfFiveThatHoldsTheLevel) {
  Start();
  // The first level of a block is (level - 1) / 5 x 5 + 1 in whole numbers: 10 gives 6, but 11
  // gives 11. The cases take both ends of a block.
  const std::tuple<int, int> cases[] = {{7, 6}, {10, 6}, {11, 11}, {1, 1}, {5, 1}};
  for (const auto& [level, first] : cases) {
    Home().Load(level);
    EXPECT_EQ(Home().txtLevel->text, "Level " + std::to_string(level));
    for (int i = 0; i < 5; ++i) {
      IconLevel* icon = Home().allIconLevels[static_cast<size_t>(i)].get();
      const bool current = first + i == level;
      EXPECT_EQ(icon->levelSpecial->gameObject().activeSelf(), current) << level << " icon " << i;
      EXPECT_EQ(icon->levelNormal->gameObject().activeSelf(), !current);
      // The number is filled in on the normal icon even where the special one is shown in its
      // place.
      EXPECT_EQ(icon->levelNormal->txtLevel->text, std::to_string(first + i));
    }
  }
}

TEST_F(HomeTest, IncomeStepsCostTheirTablePriceAndADoubleTapBuysOnce) {
  Start();
  SetCoins(150);
  EXPECT_EQ(Home().txtCostIncome->text, "150");
  EXPECT_EQ(Home().txtBonusDiamond->text, "+5%");
  engine::Button* income = ButtonOf(hud->mBtnInCome);
  Tap(*income);
  EXPECT_EQ(Coins(), 0) << "a price equal to the balance is affordable";
  EXPECT_EQ(IncomeStep(), 2);
  // The label shows the half coin, but the payment drops it: 120 - 99 leaves 21 further down.
  EXPECT_EQ(Home().txtCostIncome->text, "99.5");
  EXPECT_EQ(Home().txtBonusDiamond->text, "+12.5%");

  SetCoins(120);
  Seconds(0.5f);  // a new purchase, not the tail of the first one
  // Queued by hand with one frame per event, so the second tap comes two frames after the first
  // and falls within the repeat guard.
  world.inputQueue().PointerDown(CentreOf(*income));
  Frames(1);
  world.inputQueue().PointerUp(CentreOf(*income));
  Frames(1);
  world.inputQueue().PointerDown(CentreOf(*income));
  Frames(1);
  world.inputQueue().PointerUp(CentreOf(*income));
  Frames(1);
  EXPECT_EQ(Coins(), 21) << "99 deducted once";
  EXPECT_EQ(IncomeStep(), 3);
  EXPECT_TRUE(Home().watchVideoIncome->gameObject().activeSelf()) << "step 3 is bought by video";
  EXPECT_FALSE(Home().transCostIncome->gameObject().activeSelf());
  EXPECT_EQ(Home().txtCostIncome->text, "");
}

TEST_F(HomeTest, AnUnaffordableStepOpensTheFreeCoinsOfferAndChangesNothing) {
  Start();
  // One coin short of the price of 150, the closest miss there is.
  SetCoins(149);
  Tap(*ButtonOf(hud->mBtnInCome));
  EXPECT_TRUE(Showing<PopUpAdsReward>());
  EXPECT_EQ(Coins(), 149);
  EXPECT_EQ(IncomeStep(), 1);
}

TEST_F(HomeTest, VideoStepsAdvanceOnlyWhenWatched) {
  PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, 2);  // step 2 is a video step
  Start();
  SetCoins(500);
  engine::Button* runner = ButtonOf(hud->mBtnRunner);
  // A video step must stay at 2 when there is no video and when it is closed early, and move on
  // just once it is watched.
  videos.answer = screens_test::VideoProvider::Answer::None;
  Tap(*runner);
  EXPECT_EQ(Toast(), "No reward videos, try again later!");
  EXPECT_EQ(RunnerStep(), 2);
  videos.answer = screens_test::VideoProvider::Answer::Starts;
  Tap(*runner);
  EXPECT_EQ(videos.pendingTag, PopUpHome::kRunnerVideoTag);
  videos.Finish(screens::ADS_S_NOT_COM_C);
  EXPECT_EQ(Toast(), "You must watch full video to receive this reward.");
  EXPECT_EQ(RunnerStep(), 2);
  Tap(*runner);
  videos.Finish(screens::ADS_S_COM_C);
  EXPECT_EQ(RunnerStep(), 3);
  EXPECT_EQ(Coins(), 500) << "a video step costs no coins";
  // The step after the video one is priced in coins again, so the label is filled in once more.
  EXPECT_EQ(Home().txtCostRunner->text, "120");
}

TEST_F(HomeTest, StoredStepsOutsideTheirTableAreBroughtBack) {
  // The income table has three rows, so 40 comes back to 4, one past the last row. A negative step
  // comes back to 1, the first one.
  PlayerPrefs::SetInt(GameMananger::KEY_Reward_Income, 40);
  PlayerPrefs::SetInt(GameMananger::KEY_Reward_Runner, -3);
  Start();
  EXPECT_EQ(IncomeStep(), 4) << "every step bought";
  EXPECT_EQ(RunnerStep(), 1);
  EXPECT_EQ(Home().txtLevelIncome->text, "Level max");
  EXPECT_EQ(Home().txtLevelRunner->text, "Level 1");
  EXPECT_EQ(PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0), 1) << "nothing else touched";
}

TEST_F(HomeTest, TheTimedRewardCanBeClaimedWhenItsCountdownReachesZero) {
  Start();
  SetCoins(0);
  Frames(1);
  // The first wait is 300 s, and the frame already run takes it just below five minutes.
  EXPECT_EQ(Home().txtTime->text, "04:59");
  EXPECT_FALSE(Home().btnRewardTime->interactable);
  // The field counts the seconds passed, not those left: 299.9 of 300 leaves a tenth of a second
  // for the ten frames to use up.
  GameMananger::Ins->time = 299.9f;
  Frames(10);
  EXPECT_FALSE(Home().txtTime->gameObject().activeSelf());
  EXPECT_TRUE(Home().btnRewardTime->interactable);
  EXPECT_TRUE(Home().anim->enabled());
  Tap(*Home().btnRewardTime);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(CoinsManager::Ins->idleCoins(), CoinsManager::Ins->maxCoins - 10) << "ten coins fly to the counter";
  Frames(1);
  // Claiming starts the next wait, which is ten minutes and not five.
  EXPECT_EQ(Home().txtTime->text, "09:59");
}

TEST(CountdownText, ReadsMinutesAndSeconds) {
  // Fractions are cut off, not rounded: 299.7 is 4 minutes and 59.7 s, shown as 04:59. Negative
  // time reads as zero, and whole hours are left out, so 3661 s shows 01:01.
  const std::pair<float, const char*> cases[] = {{299.7f, "04:59"}, {65.9f, "01:05"}, {0.0f, "00:00"},
                                                 {-3.0f, "00:00"}, {3600.0f + 61.0f, "01:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CountdownText(seconds), text) << seconds;
}

TEST(UpgradeSteps, IncomeBonusIsTheLastStepBoughtAndBonusCoinsTruncate) {
  const ItemLevel table = screens_test::TestTable();
  // The bonus comes from the row before the given step, so step 1 has none, and step 3 takes the
  // 12.5 of the second row and cuts it to 12.
  EXPECT_EQ(upgrades::IncomeBonusPercent(table, 1), 0);
  EXPECT_EQ(upgrades::IncomeBonusPercent(table, 2), 5);
  EXPECT_EQ(upgrades::IncomeBonusPercent(table, 3), 12);
  EXPECT_EQ(upgrades::IncomeBonusPercent(table, 9), 20) << "past the table: the last row";
  // 215 x 12 / 100 is 25.8, cut to 25.
  EXPECT_EQ(upgrades::BonusCoins(215, 12), 25);
  // The product is 100,000,000,000, far beyond 32 bits, so it has to be formed in a wider type
  // before the division.
  EXPECT_EQ(upgrades::BonusCoins(2'000'000'000, 50), 1'000'000'000) << "no overflow on the way";
}

}  // namespace
