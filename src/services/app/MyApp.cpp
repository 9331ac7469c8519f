/*
 * Runs the start-up sequence and ends the consent step that ads wait for. Start asks the plugin
 * and the servers for settings and arms a timer as fallback; the different replies meet in
 * OpenTrackATT, which sets mOpenAtt to 0 and queues the ad manager's initialisation. PlayerPrefs
 * carries the values between these steps and between runs, so they are written before OpenTrackATT
 * is called. HTTP answers run inside Update, and plugin messages enter through OnMessage.
 */
#include "services/app/MyApp.h"

#include <algorithm>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/IntText.h"
#include "seams/Seams.h"
#include "services/ads/AdsManager.h"
#include "services/app/PluginReply.h"
#include "services/app/RateRule.h"
#include "services/app/WeeklyNotifications.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "services/loom/Loom.h"
#include "services/plugin/PluginBridge.h"
#include "services/plugin/PluginMessages.h"

using engine::PlayerPrefs;

namespace {

int LocalDayOfYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so 1 January gives 1 and 31 December of a leap year 366.
  return local.tm_yday + 1;
}

}  // namespace

void MyApp::Awake() {
  if (instance_ && instance_ != this) {
    engine::Debug::LogWarning("MyApp: a second instance destroys itself");
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  mOpenAtt = -1;
  mCfAtt = 1;
  mIsRqAttSv = false;
  engine::DontDestroyOnLoad(&gameObject());
  // A function that was set before Awake is kept.
  if (!dayOfYear) dayOfYear = LocalDayOfYear;
  Seams::Get().app.Plug(*this);
  http_ = std::make_unique<engine::HttpClient>();
  PluginMessages::Register("MyApp", [this](std::string_view method, const std::string& text) { OnMessage(method, text); });
}

void MyApp::OnDestroy() {
  // A duplicate that destroys itself also comes through here and must not unplug the live
  // instance.
  if (instance_ != this) return;
  instance_ = nullptr;
  Seams::Get().app.Unplug(*this);
  PluginMessages::Unregister("MyApp");
  http_.reset();  // stops transfers in flight; their answers are dropped
}

void MyApp::Start() {
  if (instance_ != this) return;
  // Negative insets are raised to 0, which keeps the promise made for mPadding.
  mPadding = {std::max(0.0f, GameHelper::GetLeftSafeArea()), std::max(0.0f, GameHelper::GetUpSafeArea()),
              std::max(0.0f, GameHelper::GetRightSafeArea()), std::max(0.0f, GameHelper::GetBottomSafeArea())};
  if (!Config::BUILD_VIDEO) Plugin().CallVoid(FILE_GAME_HELPER, "getIdxShowAds", {});
  RequestSettings(RequestKind::Plain);
  // The first run only sets the flag; the notification request starts with the second run.
  if (PlayerPrefs::GetInt(KEY_RUN_FIRST, 0) != 0) RequestDeviceNotify();
  else PlayerPrefs::SetInt(KEY_RUN_FIRST, 1);
  Invoke("CreateDailyNotify", notifyDelay, [this] {
    CreateDailyNotify();
    // Nested, so the delays add up: 10 + 10 puts the consent fallback at 20 seconds. It does
    // nothing if consent has ended by then.
    Invoke("rqTrackAttSv", consentDelay, [this] { rqTrackAttSv(); });
  });
}

void MyApp::Update() {
  if (http_) http_->Deliver();
}

void MyApp::OnMessage(std::string_view method, const std::string& text) {
  if (method == "nativeOnGetFull") nativeOnGetFull(text);
  else if (method == "nativeOnGetFullFail") nativeOnGetFullFail(text);
  else if (method == "nativeOnGetStatusATT") nativeOnGetStatusATT(text);
  else if (method == "nativeOnGrandNotify") nativeOnGrandNotify();
  else engine::Debug::LogWarning("MyApp: unknown plugin message " + std::string(method));
}

// A reply that cannot be split changes nothing, and consent is left to the fallback. The lists and
// the time are stored first because the initialisation queued by OpenTrackATT reads them back from
// PlayerPrefs.
void MyApp::nativeOnGetFull(const std::string& text) {
  const auto reply = ParsePluginReply(text);
  if (!reply) {
    if (!text.empty()) engine::Debug::LogWarning("MyApp: ad configuration with fewer than 7 parts ignored");
    return;
  }
  PlayerPrefs::SetString("idxshowfull", reply->full);
  PlayerPrefs::SetString("idxshowgift", reply->gift);
  PlayerPrefs::SetString("idxshownative", reply->native);
  // The stored version only grows: with 12 stored, a reply of 11 is ignored.
  if (PlayerPrefs::GetInt(Config::KEY_MAX_VER_FB, 0) < reply->maxVer) PlayerPrefs::SetInt(Config::KEY_MAX_VER_FB, reply->maxVer);
  if (AdsManager* ads = AdsManager::Instance()) ads->mDelTimeAds = reply->time;
  PlayerPrefs::SetInt("timeshowfull", reply->time);
  const auto consent = ChooseConsent(*reply, Config::VS_CURR);
  // Without a consent choice the ad settings above stay stored, but this reply does not unlock
  // ads.
  if (!consent) return;
  mCfAtt = consent->cf;
  PlayerPrefs::SetInt(Config::KEY_OPEN_ATT_FIR, consent->open);
  PlayerPrefs::SetInt(Config::KEY_CFR_ATT_FIR, consent->cf);
  OpenTrackATT(consent->open);
}

// Starts the fallback without waiting for the timer, whose later call then returns at once.
void MyApp::nativeOnGetFullFail(const std::string&) { rqTrackAttSv(); }
void MyApp::nativeOnGetStatusATT(const std::string&) { OpenTrackATT(0); }
void MyApp::nativeOnGrandNotify() { CreateDailyNotify(); }

// Ends the consent step whatever the value of `open`. Each call queues another initAdsManager, and
// that is how lists arriving after the first unlock take effect.
void MyApp::OpenTrackATT(int open) {
  if (open == 1) GetStatusATT();
  mOpenAtt = 0;
  if (Loom* loom = Loom::Instance())
    loom->QueueOnMainThread([] {
      if (AdsManager* ads = AdsManager::Instance()) ads->initAdsManager();
    });
}

int64_t MyApp::SecondsSinceLastReply() const {
  // A missing or unreadable stamp counts as 0, so the result is the whole clock reading and the
  // throttle does not hold back a first request.
  const int64_t last = ParseInt64(PlayerPrefs::GetString(Config::KEY_PRE_GET_DATA, "0")).value_or(0);
  return GameHelper::systemCurrentSecond() - last;
}

void MyApp::rqTrackAttSv() {
  // Runs at most once after Awake, and not at all once consent has ended.
  if (mOpenAtt != -1 || mIsRqAttSv) return;
  mIsRqAttSv = true;
  // If the plain request at start-up was answered, its stamp is fresh and its consent values are
  // cached, so no second request is made.
  if (SecondsSinceLastReply() <= kThrottleSeconds) UseCachedConsent();
  else RequestSettings(RequestKind::Consent);
}

// Takes the server's values first, then those of the plugin's reply, then 1. mCfAtt changes source
// together with `open`, so the two are not mixed from different replies.
void MyApp::UseCachedConsent() {
  int open = PlayerPrefs::GetInt(Config::KEY_OPEN_ATT_SER, -1);
  mCfAtt = PlayerPrefs::GetInt(Config::KEY_CFR_ATT_SER, 1);
  if (open == -1) {
    open = PlayerPrefs::GetInt(Config::KEY_OPEN_ATT_FIR, -1);
    mCfAtt = PlayerPrefs::GetInt(Config::KEY_CFR_ATT_FIR, 1);
  }
  if (open == -1) open = 1;
  OpenTrackATT(open);
}

void MyApp::RequestDeviceNotify() {
  if (!Config::BUILD_VIDEO) mIsRqNotify = true;
}

void MyApp::ActionATT() {
  if (PlayerPrefs::GetInt(Config::KEY_POLICY, 0) == 0) return;
  Loom* loom = Loom::Instance();
  if (!loom) return;
  loom->QueueOnMainThread([self = engine::Ref<MyApp>(this)] {
    MyApp* app = self.get();
    if (!app) return;
    // Read when the queued call runs, so a reply that arrived in between still decides between
    // dialog and direct request.
    if (app->mCfAtt != 1) app->RequestATT();
    else if (app->actionShowDialogATT) app->actionShowDialogATT();
    else engine::Debug::Log("MyApp: DialogATT requested");
  });
}

void MyApp::RequestATT() {
  engine::Debug::Log("MyApp: asking the platform's tracking permission");
  GetStatusATT();
  OpenTrackATT(0);
}

void MyApp::ShowRateDialog(int add) {
  // CountAndCheck must run on each call, even when no popup action is set.
  if (!rate_rule::CountAndCheck(add, dayOfYear ? dayOfYear() : LocalDayOfYear())) return;
  if (actionShowRateUs) actionShowRateUs();
  else engine::Debug::Log("MyApp: PopupRateUs requested");
}

bool MyApp::GetRootDevice() { return Plugin().CallBool(FILE_GAME_HELPER, "getReboot", {}, false); }

void MyApp::DailyNotify(int hour, int minute, int week, int index) {
  if (Config::BUILD_VIDEO) return;
  Plugin().CallVoid(FILE_GAME_HELPER, "dailyNotify", {hour, minute, week, index});
}

void MyApp::CreateDailyNotify() {
  // Normally the slots are scheduled once per installation's stored flag; when getReboot answers
  // true they are scheduled again on each call.
  if (!GetRootDevice() && PlayerPrefs::GetInt(KEY_DAILY_NOTIFY, 0) == 1) return;
  PlayerPrefs::SetInt(KEY_DAILY_NOTIFY, 1);
  PlayerPrefs::Save();
  for (size_t slot = 0; slot < kWeeklySlots.size(); ++slot)
    DailyNotify(kWeeklySlots[slot].hour, kWeeklySlots[slot].minute, kWeeklySlots[slot].dayOfWeek, static_cast<int>(slot));
}

// Without an HTTP client `fail` runs before this method returns; otherwise the outcome comes
// later, from Update. A caller must cope with both.
void MyApp::LoadData(const std::string& url, LoadStartCB start, LoadFailCB fail, LoadSuccessCB success) {
  if (start) start();
  if (!http_) {
    if (fail) fail();
    return;
  }
  engine::HttpRequest request;
  request.url = url;
  request.timeout = requestTimeout;
  request.maxBodyBytes = kMaxSettingsBytes;
  http_->Get(std::move(request), [url, fail = std::move(fail), success = std::move(success)](engine::HttpResult result) {
    if (result.ok()) {
      if (success) success(result.body);
      return;
    }
    engine::Debug::Log("MyApp: " + url + " failed (" + engine::ErrorName(result.error) + "): " + result.message);
    if (fail) fail();
  });
}
