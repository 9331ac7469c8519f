#pragma once
// The game's one entry point for interstitials ("full"), rewarded videos ("gift"), the banner
// and native ads. It drives the plugin's ads class, rotates through the remotely configured
// lists of ad networks, turns the plugin's answers into calls of the requester's callback on
// the main thread, and shows an interstitial when the player comes back after a long absence.
// It refuses every show until the consent step has ended (MyApp::mOpenAtt is 0) and
// initAdsManager has loaded the lists. One instance, kept across scene loads. Main thread.
//
// Rewarded contract: ShowGift answers whether a video starts; its callback later brings
// ADS_S_COM_C (pay the reward) or ADS_S_NOT_COM_C (no reward), and every other state passes
// through. An interstitial ends with ADS_S_DID_DIS_C.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

class AdsManager final : public engine::Component {
  ENGINE_COMPONENT_NOCOPY(AdsManager)
 public:
  using DelegateShowAdsCb = std::function<void(int state, int type, int typeInGame)>;

  static constexpr int ADS_ADMODE_C = 0;
  static constexpr int ADS_FB_C = 1;
  static constexpr int ADS_NETWORK2_C = 2;
  static constexpr int ADS_VUNGLE_C = 3;
  static constexpr int ADS_IRON_C = 4;

  static constexpr int ADS_S_LOADFAIL_C = 0;
  static constexpr int ADS_S_LOAD_OK_C = 1;
  static constexpr int ADS_S_WILL_SHOW_C = 2;
  static constexpr int ADS_S_DID_CLICK_C = 3;
  static constexpr int ADS_S_NOT_COM_C = 4;
  static constexpr int ADS_S_COM_C = 5;
  static constexpr int ADS_S_WILL_DIS_C = 6;
  static constexpr int ADS_S_DID_DIS_C = 7;
  static constexpr int ADS_S_START_FAIL_C = 8;

  static constexpr std::string_view FILE_ADS_HELPER = "com.games.helper.ads.AdsHelper";
  static constexpr int64_t kAbsenceSeconds = 120;      // away longer than this: an interstitial on return
  static constexpr int64_t kBannerRetrySeconds = 9;    // between banner requests

  static AdsManager* Instance() { return instance_; }

  std::vector<int> ListStepShowFull;
  std::vector<int> ListStepShowGift;
  std::vector<int> ListStepShowNative;
  int64_t mDelTimeAds = 60;
  int64_t mPreTimeAds = 0;
  int64_t mPreTimeRqBn = 0;
  int mCountShowFull = 0;
  int mCountShowGift = 0;
  int mCountShowNative = 0;
  int mTypeInGameFull = -1;
  int mTypeInGameGift = -1;
  bool mIsFirstFull = true;
  bool mIsShowingAds = false;
  bool mRqShowBanner = false;
  bool mIsRqChl = false;
  DelegateShowAdsCb mFullDelegate;
  DelegateShowAdsCb mGiftDelegate;
  int64_t timeStPause = 0;
  bool isXFocus = true;
  bool mIsShowPr = false;

  // Whether a level is being played, and the continue popup shown after a return-from-
  // absence interstitial in play; filled by whoever owns those (nothing happens without).
  std::function<bool()> isPlayGame;
  std::function<void()> showPopUpContinue;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  void initAdsManager();
  bool ShowFull(DelegateShowAdsCb callback, bool isRequest, int typeInGame);
  bool ShowGift(DelegateShowAdsCb callback, int typeInGame);
  int GetStatusReward();
  bool isRewardAvailable() { return GetStatusReward() == 1; }
  void ShowBanner();
  void HideBanner();
  bool IsShowingBanner();
  int GetHeightBanner();
  bool GetRqBanner() const { return mRqShowBanner; }
  int GetShowNative();
  void ShowNative(int type);
  void RemoveNative(int type);
  int GetWidNative(int type);
  int GetHeiNative(int type);

  void nativeOnShowFull(const std::string& text);
  void nativeOnShowGift(const std::string& text);
  void nativeOnVisibleBanner(const std::string& text);

  void setStepShowFull(const std::string& text, bool save);
  void setStepShowGift(const std::string& text, bool save);
  void setStepShowNative(const std::string& text, bool save);

  // One plugin call each.
  void initAds(int type);
  void requestAdsFull(int type);
  bool showFullWithType(int type);
  void requestAdsGift(int type);
  bool showGiftWithType(int type);
  int GetStatusReward(int type);
  void requestNative(int type);
  bool checkShowNativeWithType(int type);
  void requestBanner(int gravity);

 private:
  enum class Kind { Full, Gift, Native };
  void SetSteps(Kind kind, const std::string& text, bool save);
  // Tries the networks from `count` on, then network 0; advances and preloads. Answers shown.
  bool ShowFrom(std::vector<int>& list, int& count, bool (AdsManager::*show)(int), void (AdsManager::*preload)(int));
  void Answer(bool isFull, int state, int network, bool ends);
  static bool ConsentDone();
  void ShowFullFromSleep();

  static inline AdsManager* instance_ = nullptr;
};
