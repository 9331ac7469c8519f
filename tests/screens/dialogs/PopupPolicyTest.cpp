// The privacy-policy consent: shown in the dialog stack in front of everything, not closed by
// the back key and not passed by presses, its links opened, and accepting stores the consent
// for good and goes on to the tracking step only when that step waits for it.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "platform/ui/Button.h"
#include "progression/prefs/PrefData.h"
#include "screens/dialogs/DialogATT.h"
#include "screens/dialogs/PopupPolicy.h"
#include "screens/shop/PopupShop.h"

namespace {

using dialogs_test::DialogsTest;
using engine::PlayerPrefs;

class PolicyTest : public DialogsTest {
 protected:
  PolicyTest() { PlayerPrefs::SetInt(Config::KEY_POLICY, 0); }
  // Opens the dialog as the first scene's loading screen does on a first launch.
  PopupPolicy* ShowPolicy() {
    Seams::Get().popups->Show(Popup::PopupPolicy);
    Frames(1);
    return Dialog<PopupPolicy>();
  }
};

TEST_F(PolicyTest, StaysInFrontUntilAcceptedThroughPressesBehindItAndTheBackKey) {
  Start();
  PopupPolicy* policy = ShowPolicy();
  ASSERT_NE(policy, nullptr);
  ASSERT_TRUE(DialogShowing<PopupPolicy>());
  EXPECT_TRUE(policy->isAwayShow);

  PressBack();
  EXPECT_TRUE(DialogShowing<PopupPolicy>()) << "there is no way round the consent";
  Tap(*hud->mBtnShop->gameObject().GetComponent<engine::Button>());
  Frames(1);
  EXPECT_FALSE(Showing<PopupShop>()) << "the dialog takes every press";

  TapNamed(*policy, "btnAccept");
  EXPECT_FALSE(DialogShowing<PopupPolicy>());
  EXPECT_EQ(screens::Dialogs()->ActivingCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_POLICY, 0), 1);
  EXPECT_TRUE(PrefData::Data::AcceptPolicy());
  // The level manager's gate reads the same key.
  EXPECT_EQ(PlayerPrefs::GetInt(GameMananger::KEY_POLICY, 0), 1);
}

TEST_F(PolicyTest, ItsLinksOpenThePrivacyAndTermsPagesAndTheDialogStays) {
  Start();
  PopupPolicy* policy = ShowPolicy();
  ASSERT_NE(policy, nullptr);
  TapNamed(*policy, "btnPrivacy");
  TapNamed(*policy, "btnTerms");
  EXPECT_EQ(opened, (std::vector<std::string>{Config::LINK_POLICY, Config::LINK_TERMS}));
  EXPECT_TRUE(DialogShowing<PopupPolicy>());
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_POLICY, 0), 0);
}

TEST_F(PolicyTest, AnUnopenableLinkIsRefusedAndTheDialogCarriesOn) {
  Config::LINK_TERMS = "file:///etc/passwd";
  Start();
  PopupPolicy* policy = ShowPolicy();
  ASSERT_NE(policy, nullptr);
  TapNamed(*policy, "btnTerms");
  EXPECT_TRUE(opened.empty()) << "only web, mail and store links reach the opener";
  EXPECT_TRUE(DialogShowing<PopupPolicy>());
  TapNamed(*policy, "btnAccept");
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_POLICY, 0), 1);
}

struct PendingCase {
  const char* name;
  int openAtt;     // the consent step when the player accepts
  int cfAtt;       // 1: the explanation comes before the platform's question
  bool dialogATT;  // the tracking explanation follows
  int openAttAfter;
};
void PrintTo(const PendingCase& c, std::ostream* out) { *out << c.name; }

class PolicyThenTracking : public PolicyTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PolicyThenTracking, AcceptingGoesOnToTheTrackingStepOnlyWhenItWaits) {
  const PendingCase c = GetParam();
  InstallApp();
  Start();
  PopupPolicy* policy = ShowPolicy();
  ASSERT_NE(policy, nullptr);
  app->mOpenAtt = c.openAtt;
  app->mCfAtt = c.cfAtt;
  TapNamed(*policy, "btnAccept");
  Frames(2);  // the app's step runs from the main-thread queue
  EXPECT_EQ(DialogShowing<DialogATT>(), c.dialogATT);
  EXPECT_EQ(app->mOpenAtt, c.openAttAfter);
}

INSTANTIATE_TEST_SUITE_P(Consent, PolicyThenTracking,
                         ::testing::Values(PendingCase{"PendingWithExplanation", 1, 1, true, 1},
                                           PendingCase{"PendingAskedDirectly", 1, 0, false, 0},
                                           PendingCase{"ConsentFinished", 0, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
