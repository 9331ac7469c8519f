/*
 * Checks the static device helpers: vibration, analytics events, language code, safe area and
 * local time. Stored switches and the BUILD_VIDEO flag decide where a call ends up: at the desktop
 * plugin, in analytics or as a log line. Tests therefore set those first and then read the
 * captured log or the analytics lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "progression/prefs/PrefData.h"
#include "services/ServicesFixture.h"
#include "services/device/Device.h"
#include "services/device/GameHelper.h"

namespace {

using GameHelperTest = ServicesFixture;

TEST_F(GameHelperTest, VibrationFollowsTheStoredSwitchWhateverTheBuild) {
  for (bool buildVideo : {false, true}) {
    Config::BUILD_VIDEO = buildVideo;
    PrefData::Data::Vibrate(false);
    // Cleared in each round so that the check sees only what Vibration itself writes.
    log.Clear();
    GameHelper::Vibration(true);
    EXPECT_TRUE(log.Lines().empty()) << "BUILD_VIDEO " << buildVideo;
  }
  PrefData::Data::Vibrate(true);
  Config::BUILD_VIDEO = false;
  // True asks for the short vibration and false for the long one.
  GameHelper::Vibration(true);
  GameHelper::Vibration(false);
  EXPECT_TRUE(log.Contains("desktop plugin: vibrate short"));
  EXPECT_TRUE(log.Contains("desktop plugin: vibrate long"));
  Config::BUILD_VIDEO = true;
  log.Clear();
  GameHelper::Vibration(false);
  // With the switch on, a video build writes an error-level line in place of the plugin call.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "===Vibration: False"));
  EXPECT_FALSE(log.Contains("desktop plugin"));
}

TEST_F(GameHelperTest, LevelEventsReachAnalyticsOrBecomeLogLinesInAVideoBuild) {
  GameHelper::LogFirEventLevelStart("Level 4");
  GameHelper::LogFirEventLevelEnd("Level 4", true);
  GameHelper::LogFirEventLevelEnd("Level 5", false);
  GameHelper::LogFirEventSelectContent("fir_rewarded_man", "Level 5");
  GameHelper::LogAFEvent("af_rewarded_ad_eligible", "", "");
  const auto lines = AnalyticsLines();
  // Stops the test on a wrong count, because the lines below index up to 4.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"]["level"], "Level 4");
  EXPECT_EQ(lines[1]["event"], "level_complete");
  EXPECT_EQ(lines[2]["event"], "level_fail");
  EXPECT_EQ(lines[2]["params"]["level"], "Level 5");
  EXPECT_EQ(lines[3]["params"]["content_type"], "fir_rewarded_man");
  EXPECT_EQ(lines[4]["event"], "af_rewarded_ad_eligible");
  EXPECT_TRUE(lines[0]["t"].is_number_integer());

  Config::BUILD_VIDEO = true;
  GameHelper::LogFirEventLevelStart("Level 6");
  GameHelper::LogFirEventLevelEnd("Level 6", true);
  GameHelper::LogFirEventSelectContent("fir_inters", "fir_inters_ad_eligible");
  // Still the five from before: the three video-build calls went to the log instead.
  EXPECT_EQ(AnalyticsLines().size(), 5u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Start Level 6"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "End Level 6 True"));
}

TEST_F(GameHelperTest, LanguageIsVietnameseOrEnglish) {
  // The match is exact: "vie" and "v" share letters with "vi" but still give EN.
  for (const char* other : {"en", "fr", "zh", "", "vie", "v"}) EXPECT_EQ(GameHelper::LanguageCodeOf(other), "EN") << other;
  EXPECT_EQ(GameHelper::LanguageCodeOf("vi"), "VI");
  const std::string current = GameHelper::GetLanguage();
  // The result depends on the machine's language, so either code is accepted.
  EXPECT_TRUE(current == "EN" || current == "VI");
}

TEST_F(GameHelperTest, SafeAreaIsZeroWithoutCutOutsAndFollowsSimulatedInsets) {
  engine::Screen::SetSize(1080, 1920);
  EXPECT_EQ(GameHelper::GetUpSafeArea(), 0.0f);
  EXPECT_EQ(GameHelper::GetLeftSafeArea(), 0.0f);
  EXPECT_EQ(GameHelper::GetRightSafeArea(), 0.0f);
  EXPECT_EQ(GameHelper::GetBottomSafeArea(), 0.0f);
  // The vector's order is left, up, right, bottom.
  GameHelper::SetSimulatedInsets(glm::vec4(10, 90, 20, 60));
  EXPECT_EQ(GameHelper::GetLeftSafeArea(), 10.0f);
  EXPECT_EQ(GameHelper::GetUpSafeArea(), 90.0f);
  EXPECT_EQ(GameHelper::GetRightSafeArea(), 20.0f);
  EXPECT_EQ(GameHelper::GetBottomSafeArea(), 60.0f);
  EXPECT_FALSE(Device::iPhoneX);
}

TEST_F(GameHelperTest, LocalSecondsCarryTheTimeZoneOffset) {
  // Seven hours are 25,200 seconds, which are added to the UTC value.
  EXPECT_EQ(GameHelper::LocalSecondsOf(1'700'000'000, 7 * 3600), 1'700'025'200);
  const int64_t local = GameHelper::systemCurrentSecond();
  const int64_t utc = static_cast<int64_t>(std::time(nullptr));
  // The extra second covers a clock tick between the two readings.
  EXPECT_LE(std::llabs(local - utc), 14 * 3600 + 1);  // offsets lie within -12 h .. +14 h
}

}  // namespace
