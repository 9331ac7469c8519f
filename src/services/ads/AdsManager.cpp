/*
 * Decides when an ad may be shown, which network is asked for it and who hears the outcome.
 * initAdsManager loads the interstitial and gift lists; ShowFull and ShowGift then check their
 * gates, store the caller's callback and rotate through a list in ShowFrom. The plugin's show
 * messages first update the showing flag and, for interstitials, the interval clock, and then
 * Answer queues the callback on the main thread. A return after a long absence goes through the
 * same ShowFull path.
 */
#include "services/ads/AdsManager.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "seams/Seams.h"
#include "services/ads/AdsAnswerText.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "services/loom/Loom.h"
#include "services/plugin/PluginBridge.h"
#include "services/plugin/PluginMessages.h"
#include "ui/events/EventDispatcher.h"

using engine::PlayerPrefs;

namespace {

int64_t Now() { return GameHelper::systemCurrentSecond(); }

}  // namespace

void AdsManager::Awake() {
  if (instance_ && instance_ != this) {
    engine::Debug::LogWarning("AdsManager: a second instance destroys itself");
    // The duplicate has plugged in and registered nothing yet, and its OnDestroy returns early
    // because instance_ is another object, so the first manager's registrations survive.
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
  Seams::Get().ads.Plug(*this);
  PluginMessages::Register("AdsManager", [this](std::string_view method, const std::string& text) {
    if (method == "nativeOnShowFull") nativeOnShowFull(text);
    else if (method == "nativeOnShowGift") nativeOnShowGift(text);
    else if (method == "nativeOnVisibleBanner") nativeOnVisibleBanner(text);
    else engine::Debug::LogWarning("AdsManager: unknown plugin message " + std::string(method));
  });
}

void AdsManager::OnDestroy() {
  if (instance_ != this) return;
  instance_ = nullptr;
  Seams::Get().ads.Unplug(*this);
  PluginMessages::Unregister("AdsManager");
}

bool AdsManager::ConsentDone() {
  return Seams::Get().app->ConsentDone();
}

// Queued by MyApp::OpenTrackATT, possibly more than once in a run. Each call reloads both lists
// from PlayerPrefs and restarts the rotation and the interval.
void AdsManager::initAdsManager() {
  if (!Config::BUILD_VIDEO) {
    // Must precede the lists: SetSteps hands mIsRqChl to ParseNetworkList, where true turns every
    // network into 0, and initAds passes it on to the plugin.
    mIsRqChl = false;
    PlayerPrefs::SetInt(Config::KEY_SAVE_RQ_CHL, 1);
  }
  setStepShowFull(PlayerPrefs::GetString("idxshowfull", "4,4"), false);
  setStepShowGift(PlayerPrefs::GetString("idxshowgift", "4,4"), false);
  mDelTimeAds = PlayerPrefs::GetInt("timeshowfull", 60);
  mCountShowFull = mCountShowGift = mCountShowNative = 0;
  mIsShowPr = false;
  // Half the interval counts as already served: with 60 seconds, the first interstitial that is
  // subject to the interval can show after 30.
  mPreTimeAds = Now() - mDelTimeAds / 2;
  requestBanner(static_cast<int>(std::ceil(GameHelper::GetBottomSafeArea())));
}

void AdsManager::setStepShowFull(const std::string& text, bool save) { SetSteps(Kind::Full, text, save); }
void AdsManager::setStepShowGift(const std::string& text, bool save) { SetSteps(Kind::Gift, text, save); }
void AdsManager::setStepShowNative(const std::string& text, bool save) { SetSteps(Kind::Native, text, save); }

// Full and gift networks are initialised and then preloaded once per entry, so "4,4" does both
// twice. The native list is only stored; GetShowNative makes its requests.
void AdsManager::SetSteps(Kind kind, const std::string& text, bool save) {
  std::vector<int>& list = kind == Kind::Full ? ListStepShowFull : kind == Kind::Gift ? ListStepShowGift : ListStepShowNative;
  list = ParseNetworkList(text, mIsRqChl);
  if (kind != Kind::Native)
    for (int network : list) {
      initAds(network);
      if (kind == Kind::Full) requestAdsFull(network);
      else requestAdsGift(network);
    }
  if (save) PlayerPrefs::SetString(kind == Kind::Full ? "idxshowfull" : kind == Kind::Gift ? "idxshowgift" : "idxshownative", text);
}

// With the list 4, 7, 9 and count 1, the networks are tried as 7, 9, 4, then ADS_ADMODE_C. Count
// then becomes 2 and network 9 is preloaded, whichever network showed, so the next call starts
// with the one just requested.
bool AdsManager::ShowFrom(std::vector<int>& list, int& count, bool (AdsManager::*show)(int),
                          void (AdsManager::*preload)(int)) {
  const int n = static_cast<int>(list.size());
  bool shown = false;
  for (int i = 0; i < n && !shown; ++i) shown = (this->*show)(list[static_cast<size_t>((count + i) % n)]);
  if (!shown) shown = (this->*show)(ADS_ADMODE_C);
  // An empty list has tried ADS_ADMODE_C only; this check keeps "% n" from dividing by zero.
  if (n > 0) {
    count = (count + 1) % n;
    (this->*preload)(list[static_cast<size_t>(count)]);
  }
  return shown;
}

// A gate that refuses leaves the callback of an earlier request alone, while a show that fails
// drops the new one. Callers learn of either from the return value.
bool AdsManager::ShowFull(DelegateShowAdsCb callback, bool isRequest, int typeInGame) {
  if (Config::BUILD_VIDEO) return false;
  // isRequest skips this interval but no other gate. With mPreTimeAds 1000 and an interval of 60,
  // second 1059 is refused and 1060 passes.
  if (!isRequest && Now() - mPreTimeAds < mDelTimeAds) return false;
  if (!ConsentDone()) return false;
  mTypeInGameFull = typeInGame;
  // Stored before the plugin is asked, since Answer drops a message that arrives while no callback
  // is set.
  mFullDelegate = std::move(callback);
  const bool shown = ShowFrom(ListStepShowFull, mCountShowFull, &AdsManager::showFullWithType, &AdsManager::requestAdsFull);
  mIsShowingAds = shown;
  if (shown) {
    mIsFirstFull = false;
    // A provisional start of the interval; nativeOnShowFull moves it to the moment of closing.
    mPreTimeAds = Now();
  } else {
    mFullDelegate = nullptr;
    mTypeInGameFull = -1;
  }
  GameHelper::LogAFEvent("af_inters_ad_eligible", "", "");
  GameHelper::LogFirEventSelectContent("fir_inters", "fir_inters_ad_eligible");
  return shown;
}

// Gifts have no minimum interval and leave mPreTimeAds alone, so watching one does not postpone
// the next interstitial.
bool AdsManager::ShowGift(DelegateShowAdsCb callback, int typeInGame) {
  if (Config::BUILD_VIDEO) return false;
  if (!ConsentDone()) return false;
  mTypeInGameGift = typeInGame;
  mGiftDelegate = std::move(callback);
  const bool shown = ShowFrom(ListStepShowGift, mCountShowGift, &AdsManager::showGiftWithType, &AdsManager::requestAdsGift);
  mIsShowingAds = shown;
  if (!shown) {
    mGiftDelegate = nullptr;
    mTypeInGameGift = -1;
  }
  GameHelper::LogAFEvent("af_rewarded_ad_eligible", "", "");
  GameHelper::LogFirEventSelectContent("fir_rewarded", "fir_rewarded_ad_eligible");
  return shown;
}

// `ends` marks the last answer of a request; other states leave the callback in place for the
// answers that follow.
void AdsManager::Answer(bool isFull, int state, int network, bool ends) {
  if (!(isFull ? mFullDelegate : mGiftDelegate)) return;
  Loom* loom = Loom::Instance();
  if (!loom) return;
  // The Ref lets the queued call notice that the manager was destroyed in the meantime.
  loom->QueueOnMainThread([self = engine::Ref<AdsManager>(this), isFull, state, network, ends] {
    AdsManager* ads = self.get();
    if (!ads) return;
    DelegateShowAdsCb& callback = isFull ? ads->mFullDelegate : ads->mGiftDelegate;
    int& pendingTag = isFull ? ads->mTypeInGameFull : ads->mTypeInGameGift;
    // Checked again because an ending answer queued earlier may have cleared it by now.
    if (!callback) return;
    DelegateShowAdsCb call = callback;  // the callback may start the next request
    const int typeInGame = pendingTag;
    // Cleared before the call: clearing afterwards would wipe the callback of a new request
    // started from inside it.
    if (ends) callback = nullptr;
    call(state, network, typeInGame);
  });
}

void AdsManager::nativeOnShowFull(const std::string& text) {
  // The fallback is the closing state, so an unreadable answer still clears mIsShowingAds, which
  // would otherwise keep blocking the interstitial on return.
  const auto [state, network] = ParseAdsAnswer(text, ADS_S_DID_DIS_C);
  if (state == ADS_S_DID_DIS_C) {
    mIsShowingAds = false;
    // The interval runs from closing. Network -2 gets a credit of 10 seconds: of an interval of
    // 60, 50 remain.
    mPreTimeAds = network == -2 ? Now() - 10 : Now();
  }
  Answer(true, state, network, state == ADS_S_DID_DIS_C);
}

void AdsManager::nativeOnShowGift(const std::string& text) {
  // An answer whose state is unreadable counts as ADS_S_NOT_COM_C, so the request ends without
  // reporting ADS_S_COM_C.
  const auto [state, network] = ParseAdsAnswer(text, ADS_S_NOT_COM_C);
  const bool ends = state == ADS_S_COM_C || state == ADS_S_NOT_COM_C;
  if (ends) mIsShowingAds = false;
  Answer(false, state, network, ends);
}

void AdsManager::nativeOnVisibleBanner(const std::string& text) {
  if (text.empty()) return;
  EventDispatcher::Instance().Dispatch(std::string(text == "1" ? Config::KEY_VISIBLE_BANNER : Config::KEY_INVISIBLE_BANNER));
}

// The first status other than -1, in list order, wins. An empty list, or -1 from every network,
// gives 1.
int AdsManager::GetStatusReward() {
  for (int network : ListStepShowGift) {
    const int status = GetStatusReward(network);
    if (status != -1) return status;
  }
  return 1;
}

void AdsManager::OnApplicationFocus(bool focused) {
  // Regaining focus does not set the flag back; the resume branch of OnApplicationPause does.
  if (!focused) isXFocus = false;
}

void AdsManager::OnApplicationPause(bool paused) {
  if (paused) {
    // The time is taken only when focus was lost before the pause. With focus still marked as
    // held, both the pause and the resume are ignored.
    if (!isXFocus) timeStPause = Now();
    return;
  }
  if (isXFocus) return;
  isXFocus = true;
  // Left at second 1000, a return at 1120 shows nothing and one at 1121 asks for an interstitial.
  // mIsShowingAds excludes absences during an open ad.
  if (Now() - timeStPause > kAbsenceSeconds && !mIsShowingAds) ShowFullFromSleep();
  timeStPause = Now();
}

void AdsManager::ShowFullFromSleep() {
  // There is no requester, so the callback is null and Answer has nothing to call. Passing true
  // skips the interval; consent is still required.
  const bool shown = ShowFull(nullptr, true, -1);
  if (shown && isPlayGame && isPlayGame() && showPopUpContinue) showPopUpContinue();
}

void AdsManager::ShowBanner() {
  mRqShowBanner = true;
  if (Config::BUILD_VIDEO) return;
  const bool shown = Plugin().CallBool(FILE_ADS_HELPER, "showBanner", {}, false);
  // If the plugin shows nothing, a new banner is requested, but only when the last request is at
  // least 10 whole seconds old.
  if (!shown && ConsentDone() && Now() - mPreTimeRqBn > kBannerRetrySeconds)
    requestBanner(static_cast<int>(std::ceil(GameHelper::GetBottomSafeArea())));
}

void AdsManager::HideBanner() {
  mRqShowBanner = false;
  if (Config::BUILD_VIDEO) return;
  Plugin().CallVoid(FILE_ADS_HELPER, "hideBanner", {});
}

bool AdsManager::IsShowingBanner() { return Plugin().CallBool(FILE_ADS_HELPER, "isShowingBanner", {}, false); }

int AdsManager::GetHeightBanner() {
  if (Config::BUILD_VIDEO) return 0;
  return Plugin().CallInt(FILE_ADS_HELPER, "getHeightBanner", {}, 0);
}

// Not a pure query: unless it stops at the first check, each call advances the rotation and
// requests another ad. With the list 3, 5 and count 1 it checks 5, 3, then ADS_ADMODE_C, and
// requests 3. Network 0 is a valid result, so test for -1.
int AdsManager::GetShowNative() {
  if (ListStepShowNative.empty() || !ConsentDone()) return -1;
  const int n = static_cast<int>(ListStepShowNative.size());
  int ready = -1;
  for (int i = 0; i < n && ready < 0; ++i) {
    const int network = ListStepShowNative[static_cast<size_t>((mCountShowNative + i) % n)];
    if (checkShowNativeWithType(network)) ready = network;
  }
  if (ready < 0 && checkShowNativeWithType(ADS_ADMODE_C)) ready = ADS_ADMODE_C;
  mCountShowNative = (mCountShowNative + 1) % n;
  requestNative(ListStepShowNative[static_cast<size_t>(mCountShowNative)]);
  return ready;
}

void AdsManager::ShowNative(int type) { Plugin().CallVoid(FILE_ADS_HELPER, "showAdsNative", {type}); }
void AdsManager::RemoveNative(int type) { Plugin().CallVoid(FILE_ADS_HELPER, "removeNative", {type}); }
int AdsManager::GetWidNative(int type) { return Plugin().CallInt(FILE_ADS_HELPER, "getWidNative", {type}, 0); }
int AdsManager::GetHeiNative(int type) { return Plugin().CallInt(FILE_ADS_HELPER, "getHeiNative", {type}, 0); }

void AdsManager::initAds(int type) {
  if (!Config::BUILD_VIDEO) Plugin().CallVoid(FILE_ADS_HELPER, "initAds", {type, mIsRqChl});
}
void AdsManager::requestAdsFull(int type) {
  if (!Config::BUILD_VIDEO) Plugin().CallVoid(FILE_ADS_HELPER, "requestAdsFull", {type});
}
bool AdsManager::showFullWithType(int type) { return Plugin().CallBool(FILE_ADS_HELPER, "showFullWithType", {type}, false); }
void AdsManager::requestAdsGift(int type) {
  if (!Config::BUILD_VIDEO) Plugin().CallVoid(FILE_ADS_HELPER, "requestAdsGift", {type});
}
bool AdsManager::showGiftWithType(int type) { return Plugin().CallBool(FILE_ADS_HELPER, "showGiftWithType", {type}, false); }
int AdsManager::GetStatusReward(int type) { return Plugin().CallInt(FILE_ADS_HELPER, "getStatusGift", {type}, -1); }
void AdsManager::requestNative(int type) {
  Plugin().CallVoid(FILE_ADS_HELPER, "requestAdsNative", {type, engine::Screen::width(), engine::Screen::height()});
}
bool AdsManager::checkShowNativeWithType(int type) { return Plugin().CallBool(FILE_ADS_HELPER, "checkShowNative", {type}, false); }
void AdsManager::requestBanner(int gravity) {
  // Stamped at the attempt, whatever its outcome, so ShowBanner spaces out attempts rather than
  // successes.
  mPreTimeRqBn = Now();
  if (!Config::BUILD_VIDEO) Plugin().CallVoid(FILE_ADS_HELPER, "requestBanner", {gravity});
}
