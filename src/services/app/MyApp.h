#pragma once
// The app-wide start-up services: measures the safe area, asks the plugin for the ad
// configuration, falls back to the configuration servers over HTTP, ends the consent step
// that unlocks ads, schedules the weekly notifications, decides when the rating popup is
// offered and caches the cross-promotion image. One instance, kept across scene loads.
//
// Start-up (first frame): safe area; "getIdxShowAds"; the settings request (plain kind);
// the first-run flag; after 10 s the weekly notifications, after 10 s more the consent
// fallback. Ads unlock at the first of: the plugin's reply, a server reply, or the cached
// values 20 s after start-up.
//
// Network: requests run on the HTTP client's worker; their answers are delivered in Update, so
// the frame never waits. Replies are bounded (settings 1 MB, image 8 MB); one that does not
// parse counts as a failed server. It is the game's `app` provider in the service home.
// Main thread only.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/scene/Component.h"
#include "seams/Device.h"

struct ServerSettings;

class MyApp final : public engine::Component, public IApp {
  ENGINE_COMPONENT_NOCOPY(MyApp)
 public:
  static constexpr std::string_view FILE_GAME_HELPER = "com.games.helper.game.GameHelper";
  static constexpr std::string_view KEY_RUN_FIRST = "key_run_first_x";
  static constexpr std::string_view KEY_DAILY_NOTIFY = "key_daily_notify_x";
  static constexpr int64_t kThrottleSeconds = 43200;       // 12 hours between server requests
  static constexpr size_t kMaxSettingsBytes = 1u << 20;

  using LoadStartCB = std::function<void()>;
  using LoadFailCB = std::function<void()>;
  using LoadSuccessCB = std::function<void(const std::string& body)>;
  enum class RequestKind { Plain, Consent };

  // The registered instance, or nullptr.
  static MyApp* Instance() { return instance_; }

  int mOpenAtt = -1;    // consent step: -1 pending, 0 finished (ads are refused until 0)
  int mCfAtt = 1;       // 1: the consent dialog comes before tracking is requested
  bool mIsRqAttSv = false;
  std::array<float, 4> mPadding{};  // safe-area insets: left, top, right, bottom, each >= 0
  bool mIsRqNotify = false;

  // Settings of the run (tests shorten them).
  std::filesystem::path persistentDataPath;          // holds Images/
  std::chrono::milliseconds requestTimeout{10000};   // per server
  float notifyDelay = 10.0f;                         // seconds after start-up
  float consentDelay = 10.0f;                        // seconds after the notifications
  // Today's day of the year on the local clock, 1..366.
  std::function<int()> dayOfYear;
  // Opens the rating popup / the consent dialog. Without them the request is logged.
  std::function<void()> actionShowRateUs;
  std::function<void()> actionShowDialogATT;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRateDialog(int add) override;
  void RequestDeviceNotify() override;
  bool ConsentDone() const override { return mOpenAtt == 0; }
  void ActionATT();
  void RequestATT();
  void OpenTrackATT(int open);
  int GetStatusATT() const { return 3; }
  void LoadData(const std::string& url, LoadStartCB start, LoadFailCB fail, LoadSuccessCB success);
  void LoadImage(const std::string& image, const std::string& fileName);
  bool GetRootDevice();
  void DailyNotify(int hour, int minute, int week, int index);
  void CreateDailyNotify();
  void rqTrackAttSv();
  void RequestSettings(RequestKind kind);

  void nativeOnGetFull(const std::string& text);
  void nativeOnGetFullFail(const std::string& text);
  void nativeOnGetStatusATT(const std::string& text);
  void nativeOnGrandNotify();

  // Requests not yet answered (settings and image).
  int pendingRequests() const { return http_ ? http_->pending() : 0; }
  engine::HttpClient* http() { return http_.get(); }

 private:
  void OnMessage(std::string_view method, const std::string& text);
  void TryServer(RequestKind kind, std::vector<int> remaining);
  void OnServerFailed(RequestKind kind, std::vector<int> remaining);
  void ApplySettings(RequestKind kind, const ServerSettings& settings);
  void UseCachedConsent();
  int64_t SecondsSinceLastReply() const;

  static inline MyApp* instance_ = nullptr;
  std::unique_ptr<engine::HttpClient> http_;
};
