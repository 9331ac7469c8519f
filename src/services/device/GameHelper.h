#pragma once
// One place for device services (clock, language, safe area, vibration, links) and for the
// analytics, rating, sharing and leaderboard calls that go to the plugin's game-services class.
// While Config::BUILD_VIDEO is set no plugin call is made; the level events and vibration
// write an error-log line instead. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

class GameHelper {
 public:
  // Opens `url` with the desktop's URL opener (never a shell); refused links are logged.
  static void OpenUrl(const std::string& url);
  // Whole seconds from 1970-01-01 00:00 to now, both on the local clock: the UTC epoch time
  // plus the local time-zone offset. Every stored time stamp of the ad and app services uses it.
  static int64_t systemCurrentSecond();
  // Replaces the clock behind systemCurrentSecond (nullptr: the device's again); for tests
  // and tools that must move time on.
  static void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }
  // The same for a given UTC instant and offset (seconds east of UTC).
  static int64_t LocalSecondsOf(int64_t utcSeconds, int64_t offsetSeconds) { return utcSeconds + offsetSeconds; }
  // "VI" when the system language is Vietnamese, otherwise "EN".
  static std::string GetLanguage();
  static std::string LanguageCodeOf(std::string_view systemLanguage);

  // Vibrates once, when the vibration setting is on.
  static void Vibration(bool isShort);

  // Unsafe bands of the screen in pixels: top, left, right, bottom. From the display's safe
  // area, or from SetSimulatedInsets.
  static float GetUpSafeArea();
  static float GetLeftSafeArea();
  static float GetRightSafeArea();
  static float GetBottomSafeArea();
  // Pretends the display has these insets (left, top, right, bottom in pixels), to try a
  // notched phone on the desktop; nullopt goes back to the display's own.
  static void SetSimulatedInsets(std::optional<glm::vec4> insets) { simulatedInsets_ = insets; }

  static void ShareApp(const std::string& url);
  static void RateApp();
  static void ShowLeardBoard(int idLd);
  static void SumitScore(int score, int idLd);
  static void LogFirEventLevelStart(const std::string& text);
  static void LogFirEventLevelEnd(const std::string& text, bool isSucess);
  static void LogFirEventSelectContent(const std::string& contentType, const std::string& itemId);
  static void LogAFEvent(const std::string& evtName, const std::string& strKeys, const std::string& strValues);

 private:
  static constexpr std::string_view FILE_HELPER = "com.games.helper.game.GameHelper";
  static inline std::optional<glm::vec4> simulatedInsets_;
  static inline std::function<int64_t()> clock_;
};
