#pragma once
// The game's one entry point for interstitials ("full"), rewarded videos ("gift"), the banner
// and native ads. It drives the plugin's ads class, rotates through the remotely configured
// lists of ad networks, turns the plugin's answers into calls of the requester's callback on
// the main thread, and shows an interstitial when the player comes back after a long absence.
// It refuses every show until the consent step has ended (MyApp::mOpenAtt is 0) and
// initAdsManager has loaded the lists. One instance, kept across scene loads. Main thread.
//
// It is the game's ads provider (the `ads` slot of the service home); the network and state
// codes are those of AdsCodes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "seams/Ads.h"

class AdsManager final : public engine::Component, public IAds {
  ENGINE_COMPONENT_NOCOPY(AdsManager)
 public:
  using DelegateShowAdsCb = ::DelegateShowAdsCb;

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
  bool ShowFull(DelegateShowAdsCb callback, bool isRequest, int typeInGame) override;
  bool ShowGift(DelegateShowAdsCb callback, int typeInGame) override;
  int GetStatusReward() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsShowingBanner() override;
  int GetHeightBanner() override;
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
