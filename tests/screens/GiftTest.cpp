// The gift box on the real HUD and popups: the prize table at its bounds, the tuning file's
// checks, one free opening, the others only by a watched video (none, closed early, watched),
// the next-level button growing in and leading to the win screen, and a fresh box on the next
// showing.
#include <gtest/gtest.h>


#include <nlohmann/json.hpp>

#include "flow/content/Tuning.h"
#include "platform/core/ContentPath.h"
#include "platform/ui/Button.h"
#include "screens/ends/PopupWinGame.h"
#include "screens/gift/GiftTuning.h"
#include "screens/gift/PopupGift.h"
#include "ScreensFixture.h"

namespace {

using screens_test::ScreensTest;

// Tests the prize table and its parser without any screen, then opens gift boxes through real
// taps. One bank opens free, which turns the other banks' buttons into video offers and brings up
// the next-level button that leads to the win screen. Prizes are drawn at random, so the popup
// tests check that an amount is one of the four possible ones and work from differences in the
// balance. Some handlers are called directly, past their buttons, to show that the popup guards
// itself against repeats.
TEST(GiftPrizes, EachDrawWinsThePrizeOfTheFirstBoundAtOrAboveIt) {
  const GiftTuning tuning;  // the built-in table is the shipped one
  // The draws come in pairs around each bound: 11.6 still wins 400, while 11.61 is past it and
  // goes on to 300. 0 and 100 are the ends of the scale.
  const std::pair<float, int> cases[] = {{0.0f, 400},  {11.6f, 400}, {11.61f, 300}, {19.2f, 300},
                                         {19.3f, 200}, {61.6f, 200}, {61.7f, 100},  {100.0f, 100}};
  for (const auto& [draw, coins] : cases) EXPECT_EQ(tuning.PrizeFor(draw), coins) << "draw " << draw;
}

TEST(GiftPrizes, TheShippedFileHoldsTheBuiltInTable) {
  std::string error;
  const std::optional<GiftTuning> shipped = LoadGiftTuning(engine::ContentPath("screens/gift.json"), error);
  ASSERT_TRUE(shipped) << error;
  const GiftTuning built;
  EXPECT_EQ(shipped->banks, built.banks);
  // Has to stop the test on a difference, since the loop indexes both tables by the built-in size.
  ASSERT_EQ(shipped->prizes.size(), built.prizes.size());
  for (std::size_t i = 0; i < built.prizes.size(); ++i) {
    EXPECT_FLOAT_EQ(shipped->prizes[i].upTo, built.prizes[i].upTo);
    EXPECT_EQ(shipped->prizes[i].coins, built.prizes[i].coins);
  }
}

TEST(GiftPrizes, ABrokenTuningFileNamesTheField) {
  const nlohmann::json good = nlohmann::json::parse(R"({"banks": 3, "coinIcons": 10,
      "nextLevel": {"delay": 0.5, "grow": 1.0},
      "prizes": [{"upTo": 40, "coins": 300}, {"upTo": 100, "coins": 100}]})");
  std::string error;
  // The unbroken document must parse first, so that a later refusal can be put down to the one
  // value changed.
  ASSERT_TRUE(ParseGiftTuning(good, "gift.json", error)) << error;
  // Where to put the bad value, and the dotted name the message must use for it; an array index
  // becomes a part of the name.
  const std::pair<const char*, const char*> cases[] = {
      {"/banks", "banks"},
      {"/prizes/1/upTo", "prizes.1.upTo"},
      {"/prizes/0/coins", "prizes.0.coins"},
      {"/nextLevel/grow", "nextLevel.grow"},
  };
  for (const auto& [pointer, field] : cases) {
    nlohmann::json broken = good;
    // Starts from a new copy on each pass, so a single field is wrong at a time. -5 is refused for
    // all four fields.
    broken[nlohmann::json::json_pointer(pointer)] = -5;
    // A message left over from the previous pass could otherwise satisfy the search below.
    error.clear();
    EXPECT_FALSE(ParseGiftTuning(broken, "gift.json", error)) << pointer;
    EXPECT_NE(error.find(std::string("gift.json: ") + field), std::string::npos) << error;
  }
  nlohmann::json falling = good;
  // The second bound falls below the first one, 40. As the first bound at or above a draw wins,
  // that second prize could never be drawn.
  falling["prizes"][1]["upTo"] = 30;
  EXPECT_FALSE(ParseGiftTuning(falling, "gift.json", error));
  EXPECT_NE(error.find("prizes.1.upTo"), std::string::npos) << error;
  nlohmann::json short_ = good;
  // With 90 as the last bound, draws between 90 and 100 would match no prize.
  short_["prizes"][1]["upTo"] = 90;
  EXPECT_FALSE(ParseGiftTuning(short_, "gift.json", error));
  EXPECT_NE(error.find("must be 100"), std::string::npos) << error;
}

class GiftTest : public ScreensTest {
 protected:
  // Runs one frame after showing, so the popup has had an update before a test touches its
  // buttons.
  PopupGift* ShowGift() {
    screens::Popups()->Show<PopupGift>(nullptr, PopupUI::ShowType::DissmissCurrent);
    Frames(1);
    return Panel<PopupGift>();
  }
  static engine::Button& OpenButton(PopupGift& gift, std::size_t bank) { return *gift.mItempigs[bank]->btnPig; }
  static engine::Button& VideoButton(PopupGift& gift, std::size_t bank) { return *gift.mItempigs[bank]->btnAdsPig; }
  // Both conditions are needed: a button can be visible yet disabled, or enabled under a hidden
  // parent.
  static bool Live(const engine::Button& button) {
    return button.gameObject().activeInHierarchy() && button.IsInteractable();
  }
  static bool IsPrize(int coins) { return coins == 100 || coins == 200 || coins == 300 || coins == 400; }
};

TEST_F(GiftTest, OneBankOpensFreeTheOthersOnlyByAWatchedVideoEachOnce) {
  Start();
  PopupGift* gift = ShowGift();
  ASSERT_NE(gift, nullptr);
  ASSERT_EQ(gift->mItempigs.size(), 3u);
  EXPECT_FALSE(gift->btnNextLevel->gameObject().activeSelf());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Live(OpenButton(*gift, i))) << i;
    EXPECT_FALSE(VideoButton(*gift, i).gameObject().activeSelf()) << i;
  }

  Tap(OpenButton(*gift, 1));
  // The whole balance is taken as the prize, which relies on the fixture starting with no coins.
  const int first = Coins();
  EXPECT_TRUE(IsPrize(first)) << first;
  EXPECT_TRUE(gift->mItempigs[1]->IsPigOpen());
  EXPECT_EQ(gift->mItempigs[1]->mTxtDia->text, std::to_string(first));
  // The free opening is shared by the box, not held per bank: using it on bank 1 locks banks 0 and
  // 2 as well.
  for (std::size_t i : {0u, 2u}) {
    EXPECT_FALSE(OpenButton(*gift, i).IsInteractable()) << "no second free opening";
    EXPECT_TRUE(Live(VideoButton(*gift, i))) << i;
  }
  // Skips the disabled button, so the refusal has to come from the popup itself.
  gift->OnClickBtnPig(*gift->mItempigs[0]);  // even called directly
  EXPECT_EQ(Coins(), first);
  EXPECT_FALSE(gift->mItempigs[0]->IsPigOpen());

  // No video available, then one closed early: the bank stays closed, with the toast.
  videos.answer = screens_test::VideoProvider::Answer::None;
  Tap(VideoButton(*gift, 0));
  EXPECT_EQ(Toast(), screens::kNoVideo);
  EXPECT_FALSE(gift->mItempigs[0]->IsPigOpen());
  videos.answer = screens_test::VideoProvider::Answer::Starts;
  Tap(VideoButton(*gift, 0));
  videos.Finish(screens::ADS_S_NOT_COM_C);
  EXPECT_EQ(Toast(), screens::kNotWatched);
  EXPECT_FALSE(gift->mItempigs[0]->IsPigOpen());
  EXPECT_EQ(Coins(), first);

  // Watched: the bank pays its own draw and its video button goes.
  Tap(VideoButton(*gift, 0));
  // The tag ties the pending request to the gift box.
  EXPECT_EQ(videos.pendingTag, PopupGift::kVideoTag);
  videos.Finish(screens::ADS_S_COM_C);
  // The first prize is subtracted, because the balance now holds both.
  const int second = Coins() - first;
  EXPECT_TRUE(IsPrize(second)) << second;
  EXPECT_TRUE(gift->mItempigs[0]->IsPigOpen());
  EXPECT_FALSE(VideoButton(*gift, 0).gameObject().activeSelf());
  // The bank is open already, so a repeated success report must not draw or pay again.
  gift->OnCallbackAds(*gift->mItempigs[0], screens::ADS_S_COM_C);  // a late second reward
  EXPECT_EQ(Coins(), first + second);
}

TEST_F(GiftTest, TheNextLevelButtonGrowsInAndLeadsToTheWinScreenWithTheLevelReward) {
  Start();
  PopupGift* gift = ShowGift();
  Tap(OpenButton(*gift, 0));
  engine::Transform& next = *gift->btnNextLevel;
  EXPECT_TRUE(next.gameObject().activeSelf());
  // Samples at 0.4, 1.0 and 1.6 s after the opening catch the button waiting, growing and at full
  // size. It is active from the start, so its scale is what keeps it out of sight.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(next.localScale().x, 0.0f) << "still waiting its half second";
  Seconds(0.6f);
  EXPECT_GT(next.localScale().x, 0.0f);
  EXPECT_LT(next.localScale().x, 1.0f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(next.localScale().x, 1.0f);

  const int before = Coins();
  Tap(*next.gameObject().GetComponent<engine::Button>());
  EXPECT_FALSE(Showing<PopupGift>());
  ASSERT_TRUE(Showing<PopupWinGame>());
  // Read from the tuning data instead of written out, so the test holds when the level reward is
  // changed there.
  const int reward = Tuning::Get().economy.levelReward;
  EXPECT_EQ(Panel<PopupWinGame>()->txtDiamondCollect->text, std::to_string(reward)) << "no diamonds in this level";
  EXPECT_GE(Coins(), before + reward);  // the win screen adds its income bonus on top
  const int left = Coins();
  // The pointer is used after the popup was hidden, so hiding must keep the object alive.
  gift->OnClickBtnNextLv();  // a second tap after leaving pays nothing more
  EXPECT_EQ(Coins(), left);
}

TEST_F(GiftTest, ShowingTheBoxAgainClosesEveryBank) {
  Start();
  PopupGift* gift = ShowGift();
  Tap(OpenButton(*gift, 2));
  screens::Popups()->Hide<PopupGift>(nullptr);
  Frames(1);
  // Fetched again instead of reusing the old pointer, so the checks look at the panel now showing.
  gift = ShowGift();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(gift->mItempigs[i]->IsPigOpen()) << i;
    EXPECT_TRUE(Live(OpenButton(*gift, i))) << i;
    EXPECT_TRUE(gift->mItempigs[i]->mTxtDia->text.empty()) << i;
  }
  // The used-up free opening is reset along with the banks; otherwise the new box could be opened
  // by video alone.
  EXPECT_FALSE(gift->freeOpened());
  EXPECT_FALSE(gift->btnNextLevel->gameObject().activeSelf());
}

}  // namespace
