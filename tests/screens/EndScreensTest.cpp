// The win and lose screens on the real HUD and popups: coins counted with the income bonus, the
// arrow's tap, the multiplied reward paid only by a watched video, the lose screen's restart,
// and the pointer held by an end screen.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "screens/ends/PopUpAdsReward.h"
#include "screens/ends/PopUpContinue.h"
#include "screens/ends/PopupGameOver.h"
#include "screens/ends/PopupWinGame.h"
#include "screens/ends/TypeReward.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ScreensFixture.h"

namespace {

using screens_test::ScreensTest;
using engine::PlayerPrefs;

// Checks the arrow's zones as a plain function of the angle, then plays the end screens and two
// small popups through simulated taps and frames. Stored values are written before Start() when
// the screens must come up with them. The fake video provider keeps a request open until Finish()
// reports how it ended, so the tests can look at the coins before and after the answer. Balances
// are read back through Coins(), apart from what a screen displays.
struct ZoneCase {
  float degrees;
  TypeReward zone;
};
// GoogleTest finds this by argument lookup and prints the angle in a failure instead of the raw
// bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.degrees << " deg"; }
class ArrowZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ArrowZones, AngleFallsInItsZone) { EXPECT_EQ(ZoneOfAngle(GetParam().degrees), GetParam().zone); }

// The odd angles pin the limits: 20.72 is already X2, and its mirror image 339.28 (360 - 20.72) is
// outside X3 too but falls to X1. 314.557 counts as X4, while 300 does not.
INSTANTIATE_TEST_SUITE_P(Scale, ArrowZones,
                         ::testing::Values(ZoneCase{350.0f, TypeReward::X3}, ZoneCase{30.0f, TypeReward::X2},
                                           ZoneCase{320.0f, TypeReward::X4}, ZoneCase{90.0f, TypeReward::X1},
                                           ZoneCase{300.0f, TypeReward::X1}, ZoneCase{20.72f, TypeReward::X2},
                                           ZoneCase{339.28f, TypeReward::X1}, ZoneCase{70.0f, TypeReward::X2},
                                           ZoneCase{314.557f, TypeReward::X4}, ZoneCase{0.0f, TypeReward::X3}),
                         [](const auto& info) {
                           // Test names may hold no dot and must be unique, so the angle is
                           // written in thousandths: 20.72 becomes At20720. Rounding matters
                           // because a float product may land just below the whole number.
                           return "At" + std::to_string(static_cast<int>(std::lround(info.param.degrees * 1000)));
                         });

class WinScreenTest : public ScreensTest {
 protected:
  PopupWinGame* Win() { return Panel<PopupWinGame>(); }
  // A won level through the level manager: the win screen opens with the level reward.
  void WinLevel() {
    GameMananger::StartGame();
    GameMananger::CompleteLevel(150);
    Frames(1);
  }
};

TEST_F(WinScreenTest, WinCountsTheLevelRewardAndTheIncomeBonusOfTheLastStepBought) {
  // The stored number is the step to buy next, so 3 means two are bought and the second one's
  // bonus applies. Its half percent is dropped both in the text and in the sum.
  PlayerPrefs::SetInt(GameMananger::KEY_Reward_Income, 3);  // bought: level 2, bonus 12.5 %
  Start();
  SetCoins(0);
  WinLevel();
  ASSERT_TRUE(Showing<PopupWinGame>());
  PopupWinGame* win = Win();
  EXPECT_EQ(win->txtBonusCollect->text, "+12% income");
  EXPECT_EQ(win->txtDiamondCollect->text, "150");
  EXPECT_EQ(win->txtTotalCollect->text, "168");  // 150 + 150 x 12 / 100
  EXPECT_EQ(Coins(), 168);
  // The level has moved on at the win itself, before the next-level button is tapped.
  EXPECT_EQ(PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0), 2);
  EXPECT_EQ(hud->mUICoin->gameObject().GetComponentInChildren<engine::Text>()->text, "168")
      << "the counter follows at once, before the coins land";
}

TEST_F(WinScreenTest, LoadAtIncomeLevelOneAddsNoBonus) {
  Start();
  SetCoins(200);
  screens::Popups()->Show<PopupWinGame>(nullptr, PopupUI::ShowType::DissmissCurrent);
  // 200 is passed in with 200 already held and the balance stays at 200: Load does not add its
  // argument to the coins.
  Win()->Load(200);
  EXPECT_EQ(Win()->txtBonusCollect->text, "+0% income");
  EXPECT_EQ(Win()->_reward, 200);
  EXPECT_EQ(Coins(), 200);
}

TEST_F(WinScreenTest, TheFirstTapAfterASecondStopsTheArrowAndOnlyAWatchedVideoPaysTheMultipliedReward) {
  Start();
  SetCoins(0);
  WinLevel();
  PopupWinGame* win = Win();
  // The balance was zero before the win, so this is the reward with its bonus, and the amount that
  // the arrow multiplies.
  const int counted = Coins();
  Tap(glm::vec2(540, 1200));  // within the first second: ignored
  EXPECT_TRUE(win->anim->enabled());
  EXPECT_FALSE(win->OpenAds->gameObject().activeSelf());

  Seconds(1.0f);
  // Press and release are queued one by one, so the arrow's angle can be read between them.
  world.inputQueue().PointerDown({540, 1200});
  Frames(1);
  const float angle = win->arrowReward->localEulerAngles().z;
  world.inputQueue().PointerUp({540, 1200});
  Frames(1);
  EXPECT_FALSE(win->anim->enabled()) << "the arrow stopped";
  // Brings a negative angle into the 0 to 360 range that ZoneOfAngle is tested with: -10 becomes
  // 350, which is X3.
  const TypeReward zone = ZoneOfAngle(std::fmod(angle + 360.0f, 360.0f));
  EXPECT_EQ(win->lastZone(), zone);
  EXPECT_EQ(win->_reward, counted * Multiplier(zone));
  EXPECT_EQ(win->txtRewardBonus->text, std::to_string(win->_reward));
  EXPECT_EQ(Coins(), counted) << "showing the multiplied amount pays nothing";
  EXPECT_TRUE(win->OpenAds->gameObject().activeSelf());
  EXPECT_FALSE(win->nextLevel->gameObject().activeSelf());
  Seconds(2.1f);
  EXPECT_TRUE(win->nextLevel->gameObject().activeSelf()) << "the next-level button grows in 2 s later";

  auto* ads = win->OpenAds->gameObject().GetComponent<engine::Button>();
  // The three outcomes run in order on the same button: no video, closed early, watched. It must
  // stay usable after the first two for the third to be reachable.
  videos.answer = screens_test::VideoProvider::Answer::None;
  Tap(*ads);
  EXPECT_EQ(Toast(), "No reward videos, try again later!");
  videos.answer = screens_test::VideoProvider::Answer::Starts;
  Tap(*ads);
  videos.Finish(screens::ADS_S_NOT_COM_C);
  EXPECT_EQ(Toast(), "You must watch full video to receive this reward.");
  EXPECT_EQ(Coins(), counted);
  EXPECT_TRUE(ads->interactable) << "closed early: the offer stays";
  Tap(*ads);
  videos.Finish(screens::ADS_S_COM_C);
  // Paid on top of what the win already gave: with 150 counted and an X3 zone, 450 is added and
  // the balance is 600.
  EXPECT_EQ(Coins(), counted + win->_reward);
  EXPECT_FALSE(ads->interactable);
  EXPECT_FLOAT_EQ(win->OpenAds->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  // The number of requests is compared as well as the button's state, so a press that still
  // reached the provider would show.
  const int asked = videos.asked;
  Tap(*ads);
  EXPECT_EQ(videos.asked, asked) << "paid once: the button takes no more presses";
}

TEST_F(WinScreenTest, NextLevelLoadsTheAdvancedLevelAndBringsTheHomeControlsBack) {
  Start();
  WinLevel();
  // Gets past the first second, in which taps on the arrow are ignored.
  Seconds(1.2f);
  Tap(glm::vec2(540, 1200));
  // Leaves time for the next-level button to appear after 2 s and grow to a size that can be
  // tapped.
  Seconds(3.2f);
  Tap(*Win()->nextLevel->gameObject().GetComponent<engine::Button>());
  Frames(2);
  EXPECT_EQ(world.activeScene().name(), "Lv2");
  EXPECT_TRUE(hud->isHome());
  // The new level is loaded but not yet running: no longer over, and paused while the home
  // controls are up.
  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_TRUE(GameMananger::isPauseGame);
}

class LoseScreenTest : public ScreensTest {};

TEST_F(LoseScreenTest, ALossShowsTheLoseScreenWhichHoldsThePointerUntilRestartReplaysTheLevel) {
  // A level other than the first, so that a replay can be told from a fall back to level 1.
  PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 4);
  Start();
  Frames(1);
  ASSERT_EQ(world.activeScene().name(), "Lv4");
  int interstitials = 0;
  videos.onShowFull = [&](bool isRequest, int tag) {
    EXPECT_TRUE(isRequest);
    EXPECT_EQ(tag, -1);
    ++interstitials;
    return false;
  };
  GameMananger::StartGame();
  GameMananger::EndGame();
  Frames(1);
  ASSERT_TRUE(Showing<PopupGameOver>());
  // The checks at 0.4 s and 0.6 s enclose the half second: one proves the delay, the other that
  // the request came, and just once.
  Seconds(0.4f);
  EXPECT_EQ(interstitials, 0);
  Seconds(0.2f);
  EXPECT_EQ(interstitials, 1) << "asked half a second after the screen opened";

  // The finger still on the screen hits the lose screen, not the play area behind it.
  engine::UiSystem::Of(world).RefreshLayout();
  // The layout has to be refreshed first, or the ray would be tested against rectangles from
  // before the screen settled.
  const engine::UiHit hit = engine::UiSystem::Of(world).Raycast({540, 900});
  ASSERT_NE(hit.object, nullptr);
  EXPECT_TRUE(hit.object->transform().IsChildOf(Panel<PopupGameOver>()->transform()));

  auto* restart = Panel<PopupGameOver>()->gameObject().transform().Find("Bottom/btnRestart");
  ASSERT_NE(restart, nullptr);
  Tap(*restart->gameObject().GetComponent<engine::Button>());
  Frames(1);
  EXPECT_EQ(world.activeScene().name(), "Lv4");
  // Unlike a win, a loss leaves the stored level where it was.
  EXPECT_EQ(PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0), 4);
  EXPECT_FALSE(GameMananger::isOverGame);
  EXPECT_TRUE(hud->isHome());
}

class SmallPopupsTest : public ScreensTest {};

TEST_F(SmallPopupsTest, ContinueFreezesGameTimeUntilYes) {
  Start();
  screens::Popups()->Show<PopUpContinue>(nullptr, PopupUI::ShowType::DissmissCurrent);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  PopUpContinue* popup = Panel<PopUpContinue>();
  // Taps have to work while game time stands still, or the popup could not be left.
  Tap(*popup->btnNo);
  EXPECT_TRUE(Showing<PopUpContinue>()) << "no leaves it open";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Tap(*popup->btnYes);
  EXPECT_FALSE(Showing<PopUpContinue>());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SmallPopupsTest, FreeCoinsPayAHundredPerWatchedVideoAndStayOpen) {
  Start();
  SetCoins(7);
  screens::Popups()->Show<PopUpAdsReward>(nullptr, PopupUI::ShowType::DissmissCurrent);
  Frames(1);
  PopUpAdsReward* popup = Panel<PopUpAdsReward>();
  // Two rounds show that the button can be used again after paying: 7 becomes 107, then 207.
  for (int round = 1; round <= 2; ++round) {
    Tap(*popup->btnAdsReward);
    videos.Finish(screens::ADS_S_COM_C);
    EXPECT_EQ(Coins(), 7 + 100 * round);
  }
  Tap(*popup->btnAdsReward);
  videos.Finish(screens::ADS_S_NOT_COM_C);
  EXPECT_EQ(Coins(), 207);
  EXPECT_EQ(Toast(), "You must watch full video to receive this reward.");
  EXPECT_TRUE(Showing<PopUpAdsReward>());
  Tap(*popup->btnCancel);
  EXPECT_FALSE(Showing<PopUpAdsReward>());
}

}  // namespace
