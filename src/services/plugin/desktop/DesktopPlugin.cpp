/*
 * Answers the plugin's calls by name: the Call methods check the class, compare the method name
 * and fall through to a warning, plus the failure value where one is returned. Game handles the
 * void methods of the game helper. Later answers go through PluginMessages::Send, so the game's
 * handlers run from the Loom in a later frame and not inside the call that caused them. The flags
 * here hold the state of video and banner, while VideoPanel and BannerStrip hold the objects on
 * screen.
 */
#include "services/plugin/desktop/DesktopPlugin.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/window/SystemInfo.h"
#include "services/config/Config.h"
#include "services/plugin/PluginMessages.h"
#include "services/plugin/desktop/BannerStrip.h"
#include "services/plugin/desktop/VideoPanel.h"

namespace {

// The argument at `index` as T, or `fallback` when it is missing or of another type.
template <class T>
T Arg(const PluginArgs& args, size_t index, T fallback) {
  // get_if converts nothing, so the type must match exactly: an int passed where a bool is wanted
  // gives the fallback.
  if (index < args.size())
    if (const T* value = std::get_if<T>(&args[index])) return *value;
  return fallback;
}

void Unknown(std::string_view javaClass, std::string_view method) {
  engine::Debug::LogWarning("desktop plugin: no method " + std::string(javaClass) + "." + std::string(method));
}

// State 5 on network 3 gives "5-3".
std::string StateText(int state, int network) { return std::to_string(state) + "-" + std::to_string(network); }

// Ads states the stand-in sends.
constexpr int kWillShow = 2;
constexpr int kNotCompleted = 4;
constexpr int kCompleted = 5;
constexpr int kDismissed = 7;

}  // namespace

// Joining an empty folder would give a relative path in the working directory, so the path is left
// empty, which Append takes as nothing to write.
DesktopPlugin::DesktopPlugin(DesktopAnswers answers, const std::filesystem::path& dataDir)
    : answers_(std::move(answers)), analytics_(dataDir.empty() ? std::filesystem::path() : dataDir / "analytics.jsonl") {}

void DesktopPlugin::LogEvent(const std::string& event, nlohmann::json params) {
  // By default dump throws on text that is not valid UTF-8; replace keeps a bad name or value from
  // ending the call.
  engine::Debug::Log("analytics: " + event + " " + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  analytics_.Append(event, params);
}

void DesktopPlugin::Game(std::string_view method, const PluginArgs& args) {
  if (method == "vibrationShort") {
    engine::Debug::Log(std::string("desktop plugin: vibrate ") + (Arg(args, 0, true) ? "short" : "long"));
  } else if (method == "rate") {
    if (Config::LINK_APP.empty()) engine::Debug::Log("desktop plugin: rate (no store page set)");
    else engine::OpenUrl(Config::LINK_APP);
  } else if (method == "shareApp") {
    engine::Debug::Log("desktop plugin: share");
  } else if (method == "showLeaderBoard") {
    engine::Debug::Log("desktop plugin: leaderboard " + std::to_string(Arg(args, 0, 0)));
  } else if (method == "submitScore") {
    LogEvent("submit_score", {{"score", Arg(args, 0, 0)}, {"board", Arg(args, 1, 0)}});
  } else if (method == "logFirEventLevelStart") {
    LogEvent("level_start", {{"level", Arg(args, 0, std::string())}});
  } else if (method == "logFirEventLevelEnd") {
    // The second argument picks the event name, and a missing one counts as a failed level.
    LogEvent(Arg(args, 1, false) ? "level_complete" : "level_fail", {{"level", Arg(args, 0, std::string())}});
  } else if (method == "logFirEventSelectContent") {
    LogEvent("select_content", {{"content_type", Arg(args, 0, std::string())}, {"item_id", Arg(args, 1, std::string())}});
  } else if (method == "LogAFEvent") {
    LogEvent(Arg(args, 0, std::string()), {{"keys", Arg(args, 1, std::string())}, {"values", Arg(args, 2, std::string())}});
  } else if (method == "getIdxShowAds") {
    if (answers_.adConfigReply) PluginMessages::Send("MyApp", "nativeOnGetFull", *answers_.adConfigReply);
    else PluginMessages::Send("MyApp", "nativeOnGetFullFail", "");
  } else if (method == "dailyNotify") {
    const int hour = Arg(args, 0, 0), minute = Arg(args, 1, 0), day = Arg(args, 2, 0), slot = Arg(args, 3, 0);
    // Only the minutes are padded: day 2, hour 9, minute 5 gives "2 9:05".
    const std::string when = std::to_string(day) + " " + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") +
                             std::to_string(minute);
    // The slot is the key, so scheduling a slot again replaces its earlier entry.
    engine::PlayerPrefs::SetString("desktop_notify_" + std::to_string(slot), when);
    engine::Debug::Log("desktop plugin: notification " + std::to_string(slot) + " weekly on day " + when);
  } else {
    Unknown(kGameHelperClass, method);
  }
}

void DesktopPlugin::CallVoid(std::string_view javaClass, std::string_view method, const PluginArgs& args) {
  if (javaClass == kGameHelperClass) {
    Game(method, args);
    return;
  }
  if (javaClass != kAdsHelperClass) {
    Unknown(javaClass, method);
    return;
  }
  if (method == "initAds" || method == "requestAdsFull" || method == "requestAdsGift" ||
      method == "requestAdsNative" || method == "showAdsNative" || method == "removeNative") {
    return;  // the stand-in always has its videos loaded; native ads never show
  }
  if (method == "requestBanner") {
    // Nothing clears this flag again, so from here on showBanner succeeds at once.
    bannerRequested_ = true;
    if (bannerWanted_) SetBanner(true);  // a banner asked for before it was loaded shows once it is
  } else if (method == "hideBanner") {
    // The wish is cleared even when no banner is up; otherwise a later requestBanner would show
    // one the game no longer wants.
    bannerWanted_ = false;
    SetBanner(false);
  } else {
    Unknown(javaClass, method);
  }
}

bool DesktopPlugin::CallBool(std::string_view javaClass, std::string_view method, const PluginArgs& args, bool failure) {
  // The one game helper method with a bool answer; other names of that class end in the warning
  // below.
  if (javaClass == kGameHelperClass && method == "getReboot") return answers_.rebooted;
  if (javaClass != kAdsHelperClass) {
    Unknown(javaClass, method);
    return failure;
  }
  if (method == "showFullWithType") return ShowVideo(false, Arg(args, 0, 0));
  if (method == "showGiftWithType") return ShowVideo(true, Arg(args, 0, 0));
  if (method == "showBanner") {
    // The wish is noted before the check, so a call that answers false still makes the banner
    // appear at the next requestBanner.
    bannerWanted_ = true;
    if (!bannerRequested_) return false;
    SetBanner(true);
    return true;
  }
  if (method == "isShowingBanner") return bannerShowing_;
  if (method == "checkShowNative") return false;
  Unknown(javaClass, method);
  return failure;
}

int DesktopPlugin::CallInt(std::string_view javaClass, std::string_view method, const PluginArgs&, int failure) {
  if (javaClass != kAdsHelperClass) {
    Unknown(javaClass, method);
    return failure;
  }
  if (method == "getStatusGift") return answers_.video == DesktopAnswers::Video::None ? 0 : 1;
  if (method == "getHeightBanner") return bannerShowing_ ? BannerPixels() : 0;
  if (method == "getWidNative" || method == "getHeiNative") return 0;
  Unknown(javaClass, method);
  return failure;
}

// Opens one video at a time; true means that it opened, not that it was watched. How it ended
// arrives later as a message, sent from the panel's callback.
bool DesktopPlugin::ShowVideo(bool rewarded, int network) {
  if (answers_.video == DesktopAnswers::Video::None || videoOpen_) return false;
  // Set before the panel opens and cleared before the closing message is queued, so a handler of
  // that message can ask for the next video.
  videoOpen_ = true;
  if (rewarded) PluginMessages::Send("AdsManager", "nativeOnShowGift", StateText(kWillShow, network));
  VideoPanel::Open(rewarded ? "Rewarded video" : "Interstitial", answers_.video, answers_.videoSeconds,
                   [this, alive = std::weak_ptr<int>(alive_), rewarded, network](bool watched) {
                     if (alive.expired()) return;  // the stand-in was replaced meanwhile
                     videoOpen_ = false;
                     if (rewarded)
                       PluginMessages::Send("AdsManager", "nativeOnShowGift",
                                            StateText(watched ? kCompleted : kNotCompleted, network));
                     else
                       PluginMessages::Send("AdsManager", "nativeOnShowFull", StateText(kDismissed, network));
                   });
  return true;
}

int DesktopPlugin::BannerPixels() const {
  // The smaller ratio wins: at 1920 x 1080 the ratios are 1.78 and 0.5625, so a height of 150
  // becomes 84.375 and rounds to 84.
  const float scale = std::min(engine::Screen::width() / 1080.0f, engine::Screen::height() / 1920.0f);
  return static_cast<int>(std::lround(answers_.bannerHeight * scale));
}

void DesktopPlugin::SetBanner(bool visible) {
  // Only a change goes further, so repeated show or hide calls send the game no second message.
  if (visible == bannerShowing_) return;
  bannerShowing_ = visible;
  BannerStrip::Show(visible, BannerPixels());
  PluginMessages::Send("AdsManager", "nativeOnVisibleBanner", visible ? "1" : "0");
}
