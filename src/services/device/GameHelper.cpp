/*
 * Answers questions about the device (clock, language, safe area) and forwards game-service calls
 * to the plugin. Plugin calls other than vibration go through CallHelper, which is where
 * Config::BUILD_VIDEO silences them. The clock and the insets each consult a static replacement
 * first and ask the system when none is set. Vibration also depends on the player's saved setting.
 */
#include "services/device/GameHelper.h"

#include <chrono>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/window/SystemInfo.h"
#include "progression/prefs/PrefData.h"
#include "services/config/Config.h"
#include "services/plugin/PluginBridge.h"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void CallHelper(std::string_view method, const PluginArgs& args = {}) {
  if (Config::BUILD_VIDEO) return;
  Plugin().CallVoid(PluginBridge::kGameHelperClass, method, args);
}

// The display's safe area as (left, top, right, bottom) insets, screen coordinates growing
// upwards from the bottom.
glm::vec4 DisplayInsets() {
  const glm::vec4 area = engine::Screen::safeArea();  // x, y, width, height
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // The area is measured from the bottom, so the top inset is what remains above it. On a 1080 by
  // 1920 screen with the area (0, 60, 1080, 1780), top is 1920 - 60 - 1780 = 80, bottom is 60, and
  // both sides are 0.
  return {area.x, height - area.y - area.w, width - area.x - area.z, area.y};
}

}  // namespace

void GameHelper::OpenUrl(const std::string& url) { engine::OpenUrl(url); }

int64_t GameHelper::systemCurrentSecond() {
  // A replacement clock's value is returned as it is, so it must already include the local offset.
  if (clock_) return clock_();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is the offset in force at this instant, daylight saving included. At seven hours
  // east it adds 25200 seconds.
  return LocalSecondsOf(static_cast<int64_t>(now), static_cast<int64_t>(local.tm_gmtoff));
}

std::string GameHelper::LanguageCodeOf(std::string_view systemLanguage) {
  // Only the exact text "vi" matches; any other string, an empty one included, gives "EN".
  return systemLanguage == "vi" ? "VI" : "EN";
}

std::string GameHelper::GetLanguage() { return LanguageCodeOf(engine::SystemLanguage()); }

void GameHelper::Vibration(bool isShort) {
  // The player's setting comes first, so with vibration off a video build writes no log line
  // either.
  if (!PrefData::Data::Vibrate()) return;
  if (Config::BUILD_VIDEO) {
    engine::Debug::LogError(std::string("===Vibration: ") + TrueFalse(isShort));
    return;
  }
  Plugin().CallVoid(PluginBridge::kGameHelperClass, "vibrationShort", {isShort});
}

// The four getters read one vector in the order left, top, right, bottom, so the top is y and the
// bottom is w. A simulated value replaces all four insets together.
float GameHelper::GetUpSafeArea() { return simulatedInsets_.value_or(DisplayInsets()).y; }
float GameHelper::GetLeftSafeArea() { return simulatedInsets_.value_or(DisplayInsets()).x; }
float GameHelper::GetRightSafeArea() { return simulatedInsets_.value_or(DisplayInsets()).z; }
float GameHelper::GetBottomSafeArea() { return simulatedInsets_.value_or(DisplayInsets()).w; }

void GameHelper::ShareApp(const std::string&) { CallHelper("shareApp"); }
void GameHelper::RateApp() { CallHelper("rate"); }
void GameHelper::ShowLeardBoard(int idLd) { CallHelper("showLeaderBoard", {idLd}); }
void GameHelper::SumitScore(int score, int idLd) { CallHelper("submitScore", {score, idLd}); }

void GameHelper::LogFirEventLevelStart(const std::string& text) {
  // The video build is handled here because CallHelper would drop the event without a trace.
  if (Config::BUILD_VIDEO) {
    engine::Debug::LogError("Start " + text);
    return;
  }
  CallHelper("logFirEventLevelStart", {text});
}

void GameHelper::LogFirEventLevelEnd(const std::string& text, bool isSucess) {
  if (Config::BUILD_VIDEO) {
    engine::Debug::LogError("End " + text + " " + TrueFalse(isSucess));
    return;
  }
  CallHelper("logFirEventLevelEnd", {text, isSucess});
}

void GameHelper::LogFirEventSelectContent(const std::string& contentType, const std::string& itemId) {
  CallHelper("logFirEventSelectContent", {contentType, itemId});
}

void GameHelper::LogAFEvent(const std::string& evtName, const std::string& strKeys, const std::string& strValues) {
  CallHelper("LogAFEvent", {evtName, strKeys, strValues});
}
