// The rating dialog as the app services offer it: the question, then the rating flow (remembered
// for good) or the app page (offered again on a later day), each closing a tenth of a second
// later; the back key closes it.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "platform/ui/Button.h"
#include "progression/prefs/PrefData.h"
#include "screens/dialogs/PopupRateUs.h"

namespace {

using dialogs_test::DialogsTest;
using engine::PlayerPrefs;

// Tests here call InstallApp() before Offer(), because the offer comes from the app services and
// goes through the app pointer.
class RateUsTest : public DialogsTest {
 protected:
  // Both values are process-wide, so they are set before the app and the screens exist.
  RateUsTest() {
    PlayerPrefs::SetInt(Config::KEY_MAX_VER_FB, Config::VS_CURR);  // a released version
    Config::LINK_APP = "https://store.example/throng";
  }
  // The link is a static that outlives the test, so it is put back for the tests that run after
  // this one.
  ~RateUsTest() override { Config::LINK_APP = ""; }

  // The fifth level change of the day, which offers the dialog.
  PopupRateUs* Offer() {
    // Counts five level changes on whatever day app->dayOfYear reports; each test pins that day
    // first, so the real calendar cannot change the outcome.
    for (int k = 0; k < 5; ++k) app->ShowRateDialog(1);
    Frames(1);
    // The panel may be found even when this call offered nothing, since a closed one can remain;
    // Showing() tells whether it is really open.
    return Panel<PopupRateUs>();
  }
  // Reads the button's own switch, so the answer does not depend on whether the dialog around it
  // is active.
  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeSelf(); }
};

// Follows the path that ends the offers for good. The dialog must still be open right after the
// rate press and gone 0.15 s later, just past its delay of a tenth of a second. Moving to day 101
// then gives five fresh level changes, and still nothing is shown.
TEST_F(RateUsTest, YesThenRateStartsTheStoreFlowAndTheDialogIsNotOfferedAgain) {
  InstallApp()->dayOfYear = [] { return 100; };
  Start();
  PopupRateUs* rate = Offer();
  ASSERT_NE(rate, nullptr);
  ASSERT_TRUE(Showing<PopupRateUs>());
  EXPECT_EQ(rate->text->text, PopupRateUs::kQuestion);
  EXPECT_TRUE(Shown(rate->btnYes) && Shown(rate->btnNo));
  EXPECT_FALSE(Shown(rate->btnRate) || Shown(rate->btnOpenUrl) || Shown(rate->btnClose));

  TapNamed(*rate, "btnYes");
  EXPECT_EQ(rate->text->text, PopupRateUs::kRateOffer);
  EXPECT_FALSE(Shown(rate->btnYes) || Shown(rate->btnNo) || Shown(rate->btnOpenUrl));
  EXPECT_TRUE(Shown(rate->btnRate) && Shown(rate->btnClose));

  // Capturing starts after the offer, so the log check below covers only the press and the delayed
  // close.
  engine::LogCapture log;
  TapNamed(*rate, "btnRate");
  EXPECT_EQ(opened, (std::vector<std::string>{Config::LINK_APP})) << "the stand-in's rating flow opens the store page";
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_CHECK_RATE, 0), 1);
  EXPECT_TRUE(PrefData::Data::RateApp());
  EXPECT_TRUE(Showing<PopupRateUs>());
  Seconds(0.15f);
  EXPECT_FALSE(Showing<PopupRateUs>());
  EXPECT_FALSE(log.Contains("not in current activing"));

  app->dayOfYear = [] { return 101; };
  Offer();
  EXPECT_FALSE(Showing<PopupRateUs>()) << "rated: never offered again";
}

// RateApp() turns true on this path as well as on the rating one, so it is KEY_CHECK_RATE staying
// 0 that keeps the dialog on offer. On day 101 the same five changes show it again, reset to the
// question although it was closed on the link page.
TEST_F(RateUsTest, NoThenFeedbackOpensTheAppPageAndLeavesTheDialogOnOffer) {
  InstallApp()->dayOfYear = [] { return 100; };
  Start();
  PopupRateUs* rate = Offer();
  ASSERT_NE(rate, nullptr);
  TapNamed(*rate, "btnNo");
  EXPECT_EQ(rate->text->text, PopupRateUs::kLinkOffer);
  EXPECT_TRUE(Shown(rate->btnOpenUrl) && Shown(rate->btnClose));
  EXPECT_FALSE(Shown(rate->btnRate) || Shown(rate->btnYes));

  TapNamed(*rate, "btnOpenUrl");
  EXPECT_EQ(opened, (std::vector<std::string>{Config::LINK_APP}));
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_CHECK_RATE, 0), 0);
  EXPECT_TRUE(PrefData::Data::RateApp());
  Seconds(0.15f);
  EXPECT_FALSE(Showing<PopupRateUs>());

  app->dayOfYear = [] { return 101; };
  rate = Offer();
  ASSERT_TRUE(Showing<PopupRateUs>()) << "a later day offers it again";
  EXPECT_EQ(rate->text->text, PopupRateUs::kQuestion) << "each showing starts from the question";
}

// Closing with the later button must leave both records untouched: KEY_CHECK_RATE stays 0 and
// RateApp() stays false.
TEST_F(RateUsTest, LaterAndTheBackKeyCloseItWithNothingStored) {
  InstallApp()->dayOfYear = [] { return 100; };
  Start();
  PopupRateUs* rate = Offer();
  ASSERT_NE(rate, nullptr);
  TapNamed(*rate, "btnYes");
  TapNamed(*rate, "btnClose");
  Seconds(0.15f);
  EXPECT_FALSE(Showing<PopupRateUs>());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_CHECK_RATE, 0), 0);
  EXPECT_FALSE(PrefData::Data::RateApp());

  // Shown directly, without the daily count of level changes, because only the back key is tested
  // from here on.
  screens::Popups()->Show<PopupRateUs>(nullptr, PopupUI::ShowType::DissmissCurrent);
  Frames(1);
  ASSERT_TRUE(Showing<PopupRateUs>());
  PressBack();
  EXPECT_FALSE(Showing<PopupRateUs>());
  EXPECT_EQ(screens::Popups()->ActivingCount(), 0);
}

// The link is replaced after the fixture has set it and before the dialog is offered. RateApp()
// records that the player chose the page, not that a page opened: it is true although the opener
// received nothing.
TEST_F(RateUsTest, AnEmptyAppPageIsLeftToThePlatformAndTheDialogClosesAsIfOpened) {
  Config::LINK_APP = "";
  InstallApp()->dayOfYear = [] { return 100; };
  Start();
  PopupRateUs* rate = Offer();
  ASSERT_NE(rate, nullptr);
  TapNamed(*rate, "btnNo");
  TapNamed(*rate, "btnOpenUrl");
  Seconds(0.15f);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Showing<PopupRateUs>());
  EXPECT_TRUE(PrefData::Data::RateApp());
}

}  // namespace
