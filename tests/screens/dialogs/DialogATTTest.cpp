// The tracking explanation as the app services show it: yes asks the platform, the first refusal
// goes on without asking and later ones ask anyway; either answer ends the consent step; it
// pauses a policy dialog under it and does not yield to the back key.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "screens/dialogs/DialogATT.h"
#include "screens/dialogs/PopupPolicy.h"

namespace {

using dialogs_test::DialogsTest;
using engine::PlayerPrefs;

constexpr std::string_view kAsked = "asking the platform's tracking permission";

class TrackingTest : public DialogsTest {
 protected:
  // The app services' way to the dialog (a tracking question waiting after the policy).
  DialogATT* ShowTracking() {
    app->mOpenAtt = 1;
    app->mCfAtt = 1;
    app->ActionATT();
    Frames(2);
    return Dialog<DialogATT>();
  }
};

TEST_F(TrackingTest, YesAsksThePlatformAndEndsTheConsentStep) {
  InstallApp();
  Start();
  DialogATT* tracking = ShowTracking();
  ASSERT_NE(tracking, nullptr);
  ASSERT_TRUE(DialogShowing<DialogATT>());
  EXPECT_TRUE(tracking->isAwayShow);
  engine::LogCapture log;
  TapNamed(*tracking, "btnAllowTracking");
  EXPECT_FALSE(DialogShowing<DialogATT>());
  EXPECT_EQ(log.Count(kAsked), 1);
  EXPECT_EQ(app->mOpenAtt, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(DialogATT::KEY_COUNT_NO_ATT, 0), 0);
}

TEST_F(TrackingTest, TheFirstRefusalSkipsThePlatformQuestionAndTheSecondAsksIt) {
  InstallApp();
  Start();
  engine::LogCapture log;
  DialogATT* tracking = ShowTracking();
  ASSERT_NE(tracking, nullptr);
  TapNamed(*tracking, "btnNoThanks");
  EXPECT_FALSE(DialogShowing<DialogATT>());
  EXPECT_EQ(PlayerPrefs::GetInt(DialogATT::KEY_COUNT_NO_ATT, 0), 1);
  EXPECT_EQ(log.Count(kAsked), 0);
  EXPECT_EQ(app->mOpenAtt, 0) << "the start-up goes on without asking";

  tracking = ShowTracking();
  ASSERT_TRUE(DialogShowing<DialogATT>());
  TapNamed(*tracking, "btnNoThanks");
  EXPECT_EQ(PlayerPrefs::GetInt(DialogATT::KEY_COUNT_NO_ATT, 0), 2);
  EXPECT_EQ(log.Count(kAsked), 1) << "from the second refusal on the platform asks anyway";
  EXPECT_EQ(app->mOpenAtt, 0);
}

TEST_F(TrackingTest, ShownOverThePolicyItPausesItAndThePolicyReturnsAfterTheAnswer) {
  PlayerPrefs::SetInt(Config::KEY_POLICY, 0);
  InstallApp();
  Start();
  Seams::Get().popups->Show(Popup::PopupPolicy);
  Frames(1);
  ASSERT_TRUE(DialogShowing<PopupPolicy>());
  // The consent rule asks only once the policy is accepted; a dialog shown over the policy
  // anyway (as the menu allows) only pauses it.
  screens::Dialogs()->Show<DialogATT>(nullptr, DialogStack::ShowType::DissmissCurrent);
  Frames(1);
  EXPECT_TRUE(DialogShowing<DialogATT>());
  EXPECT_FALSE(DialogShowing<PopupPolicy>());
  EXPECT_EQ(screens::Dialogs()->ActivingCount(), 2);

  PressBack();
  EXPECT_TRUE(DialogShowing<DialogATT>()) << "the player answers it";
  TapNamed(*Dialog<DialogATT>(), "btnNoThanks");
  EXPECT_FALSE(DialogShowing<DialogATT>());
  EXPECT_TRUE(DialogShowing<PopupPolicy>());
  EXPECT_EQ(screens::Dialogs()->ActivingCount(), 1);
}

}  // namespace
