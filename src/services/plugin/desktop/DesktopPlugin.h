#pragma once
// The desktop stand-in for the maker's plugin: it answers every method of the two helper
// classes the way the plugin would, and sends its later answers as plugin messages.
//   - Interstitials and rewarded videos open a VideoPanel; a rewarded video answers
//     "2-<network>" when it shows, then "5-<network>" (watched) or "4-<network>" (closed
//     early); an interstitial answers "7-<network>" when it ends.
//   - The banner is a strip at the bottom of the screen, `bannerHeight` pixels high on a
//     1080 x 1920 screen and the same share of any other; one asked for before any was
//     requested appears when the request comes.
//   - Analytics events are appended to analytics.jsonl in the data folder.
//   - Scheduled notifications are stored under "desktop_notify_<slot>" and logged.
//   - Vibration is a log line; rating opens Config::LINK_APP through the URL opener.
//   - The ad configuration request answers `adConfigReply` (or the failure message).
// Main thread only; unknown methods are logged and answer the failure value.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "services/plugin/PluginBridge.h"
#include "services/plugin/desktop/AnalyticsLog.h"
#include "services/plugin/desktop/DesktopAnswers.h"

class DesktopPlugin final : public PluginBridge {
 public:
  // `dataDir` holds analytics.jsonl; empty: analytics are only logged.
  DesktopPlugin(DesktopAnswers answers, const std::filesystem::path& dataDir);

  std::string_view Name() const override { return "desktop"; }
  void CallVoid(std::string_view javaClass, std::string_view method, const PluginArgs& args) override;
  bool CallBool(std::string_view javaClass, std::string_view method, const PluginArgs& args, bool failure) override;
  int CallInt(std::string_view javaClass, std::string_view method, const PluginArgs& args, int failure) override;

  DesktopAnswers& answers() { return answers_; }
  bool bannerShowing() const { return bannerShowing_; }

 private:
  void Game(std::string_view method, const PluginArgs& args);
  bool ShowVideo(bool rewarded, int network);
  void SetBanner(bool visible);
  int BannerPixels() const;
  void LogEvent(const std::string& event, nlohmann::json params);

  DesktopAnswers answers_;
  AnalyticsLog analytics_;
  bool videoOpen_ = false;
  bool bannerRequested_ = false;
  bool bannerWanted_ = false;  // showBanner was asked and hideBanner not since
  bool bannerShowing_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers of open panels check it
};
