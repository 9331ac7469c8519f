/*
 * Takes the app object through start-up, plugin replies, the consent step, notifications and the
 * rating popup, and checks what each leaves behind. A test picks its plugin, server and flags,
 * calls Install, then advances with Frames or Seconds, because start-up work happens in frames.
 * Results are read from PlayerPrefs, from the installed app and ads objects, and from the captured
 * log. mOpenAtt follows the consent step: it is -1 while the step is pending and 0 once it has
 * ended.
 */
#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "services/app/MyAppFixture.h"
#include "services/plugin/PluginMessages.h"

using engine::PlayerPrefs;

namespace {

class MyAppTest : public MyAppFixture {
 protected:
  // Set in the constructor so that it is in place before a test body calls Install.
  MyAppTest() { mode = SettingsMode::NoPromotion; }
};

TEST_F(MyAppTest, PluginReplyStoresTheListsRaisesTheVersionAndEndsTheConsentStep) {
  Install(ServicesOptions::PluginKind::Desktop);
  // Split at the dashes this gives seven parts: lists 1,4 and 3,2, native 0, version 105, time 45,
  // then the pairs 0,1 and 1,0. As 105 is not below this build's 103, the second value of each
  // pair counts: open 1, cf 0.
  desktop_answers().adConfigReply = "1,4-3,2-0-105-45-0,1-1,0";
  Frames(1);  // start-up asks the plugin; its answer arrives with the next frames
  Frames(3);
  EXPECT_EQ(PlayerPrefs::GetString("idxshowfull"), "1,4");
  EXPECT_EQ(PlayerPrefs::GetString("idxshowgift"), "3,2");
  EXPECT_EQ(PlayerPrefs::GetString("idxshownative"), "0");
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_MAX_VER_FB), 105);
  EXPECT_EQ(PlayerPrefs::GetInt("timeshowfull"), 45);
  EXPECT_EQ(installed.app->mOpenAtt, 0);
  EXPECT_EQ(installed.app->mCfAtt, 0);
  // The fallback -9 tells a key that was never written from a stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_OPEN_ATT_FIR, -9), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_CFR_ATT_FIR, -9), 0);
  EXPECT_EQ(installed.ads->ListStepShowFull, (std::vector<int>{1, 4}));
  EXPECT_EQ(installed.ads->ListStepShowGift, (std::vector<int>{3, 2}));
  EXPECT_EQ(installed.ads->mDelTimeAds, 45);

  // The version is only ever raised; a short reply changes nothing.
  PluginMessages::Deliver("MyApp", "nativeOnGetFull", "4,4-4,4-4,4-100-30-0,1-1,0");
  // The reply says 100 and the stored 105 stays, yet the consent choice below goes by the reply's
  // own 100, not by the stored maximum.
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_MAX_VER_FB), 105);
  EXPECT_EQ(installed.app->mCfAtt, 1) << "100 is below 103: the first values";
  // Two parts are fewer than the seven a reply needs, so the lists of the previous reply stay.
  PluginMessages::Deliver("MyApp", "nativeOnGetFull", "9,9-9,9");
  EXPECT_EQ(PlayerPrefs::GetString("idxshowfull"), "4,4");
}

TEST_F(MyAppTest, WithNoPluginAndNoNetworkAdsUnlockTwentySecondsAfterStartUp) {
  Install(ServicesOptions::PluginKind::None, "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
  Frames(1);
  EXPECT_TRUE(installed.ads->ShowGift([](int, int, int) {}, -1) == false);
  // Stops just short of the 20 second limit; the next step brings the total to about 20.1 seconds.
  Seconds(19.8f);
  EXPECT_EQ(installed.app->mOpenAtt, -1);
  Seconds(0.3f);
  ASSERT_TRUE(RunUntil([&] { return installed.app->mOpenAtt == 0; }));
  EXPECT_EQ(installed.app->mCfAtt, 1);
  Frames(1);
  // With no reply to supply lists, the gift steps end up as 4,4.
  EXPECT_EQ(installed.ads->ListStepShowGift, (std::vector<int>{4, 4}));
}

TEST_F(MyAppTest, FirstRunIsRememberedAndLaterRunsAskForNotifications) {
  Install();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt(MyApp::KEY_RUN_FIRST), 1);
  EXPECT_FALSE(installed.app->mIsRqNotify);
  installed.app->RequestDeviceNotify();
  EXPECT_TRUE(installed.app->mIsRqNotify);
}

TEST_F(MyAppTest, TenWeeklyNotificationsOnceAndAgainAfterARestart) {
  Install(ServicesOptions::PluginKind::Desktop);
  // Shortened before the first frame, so that 0.2 seconds are enough to pass the delay.
  installed.app->notifyDelay = 0.1f;
  Frames(1);
  Seconds(0.2f);
  EXPECT_EQ(PlayerPrefs::GetInt(MyApp::KEY_DAILY_NOTIFY), 1);
  EXPECT_EQ(log.Count("desktop plugin: notification"), 10);
  // The stored text is the day number followed by hour:minute, with the minute padded to two
  // digits but not the hour.
  EXPECT_EQ(PlayerPrefs::GetString("desktop_notify_0"), "1 20:00");
  EXPECT_EQ(PlayerPrefs::GetString("desktop_notify_2"), "3 8:30");
  EXPECT_EQ(PlayerPrefs::GetString("desktop_notify_9"), "0 19:30");
  installed.app->CreateDailyNotify();
  EXPECT_EQ(log.Count("desktop plugin: notification"), 10);
  // A reported reboot is what allows a second round: 10 notifications already logged plus 10 new
  // ones make 20.
  desktop_answers().rebooted = true;
  installed.app->nativeOnGrandNotify();
  EXPECT_EQ(log.Count("desktop plugin: notification"), 20);
}

TEST_F(MyAppTest, RatingPopupAtTheFifthLevelChangeOfADayAndNotAgainThatDay) {
  Install();
  int shown = 0;
  int today = 100;
  installed.app->actionShowRateUs = [&] { ++shown; };
  installed.app->dayOfYear = [&] { return today; };
  // The popup also needs a known version of at least this build's 103; with 102 it stays away.
  PlayerPrefs::SetInt(Config::KEY_MAX_VER_FB, 103);
  for (int press = 1; press <= 4; ++press) installed.app->ShowRateDialog(1);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_SAVE_NUMBER_RATE), 4);
  installed.app->ShowRateDialog(1);
  EXPECT_EQ(shown, 1);
  installed.app->ShowRateDialog(1);
  EXPECT_EQ(shown, 1) << "not again that day";
  today = 101;
  // Five presses are needed again, because the count of the previous day does not carry over.
  for (int press = 1; press <= 5; ++press) installed.app->ShowRateDialog(1);
  EXPECT_EQ(shown, 2) << "the next day counts from 1 again";
  PlayerPrefs::SetInt(Config::KEY_CHECK_RATE, 1);
  today = 102;
  for (int press = 1; press <= 6; ++press) installed.app->ShowRateDialog(1);
  EXPECT_EQ(shown, 2) << "never once rated";
}

TEST_F(MyAppTest, RatingWaitsForAReleasedVersionOfThisBuild) {
  Install();
  int shown = 0;
  installed.app->actionShowRateUs = [&] { ++shown; };
  installed.app->dayOfYear = [] { return 7; };
  // Six presses would pass the threshold of five, so it is the version that holds the popup back.
  for (int press = 0; press < 6; ++press) installed.app->ShowRateDialog(1);  // no version known: 100
  PlayerPrefs::SetInt(Config::KEY_MAX_VER_FB, 102);
  for (int press = 0; press < 6; ++press) installed.app->ShowRateDialog(1);
  EXPECT_EQ(shown, 0);
}

TEST_F(MyAppTest, VideoBuildSendsNoPluginRequestsAndSchedulesNothing) {
  // Set before Install so that start-up already sees a video build.
  Config::BUILD_VIDEO = true;
  Install(ServicesOptions::PluginKind::Desktop);
  installed.app->notifyDelay = 0.05f;
  Frames(1);
  Seconds(0.2f);
  EXPECT_FALSE(PlayerPrefs::HasKey("idxshowfull")) << "getIdxShowAds is not sent";
  EXPECT_EQ(log.Count("desktop plugin: notification"), 0);
  installed.app->RequestDeviceNotify();
  EXPECT_FALSE(installed.app->mIsRqNotify);
}

TEST_F(MyAppTest, ConsentDialogRuleFollowsThePolicyAndTheDialogFlag) {
  Install();
  int dialogs = 0;
  installed.app->actionShowDialogATT = [&] { ++dialogs; };
  installed.app->ActionATT();
  Frames(1);
  EXPECT_EQ(dialogs, 0) << "policy not accepted";
  PlayerPrefs::SetInt(Config::KEY_POLICY, 1);
  installed.app->ActionATT();
  Frames(1);
  EXPECT_EQ(dialogs, 1);
  // With mCfAtt at 0 the dialog is skipped although the policy is accepted, and the consent step
  // ends at once.
  installed.app->mCfAtt = 0;
  installed.app->ActionATT();
  Frames(1);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(installed.app->mOpenAtt, 0) << "tracking requested directly";
}

}  // namespace
