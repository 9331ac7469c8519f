#pragma once
// The ad manager as the game sees it: rewarded videos, interstitials and the banner, with the
// one callback type and every ad code.
//
// Rewarded videos follow one contract everywhere: ShowGift answers whether a video starts; when
// it does, the callback later brings ADS_S_COM_C (watched to the end: pay the reward) or
// ADS_S_NOT_COM_C (closed early: no reward), possibly after other states such as
// ADS_S_WILL_SHOW_C. An interstitial asked for with ShowFull ends with ADS_S_DID_DIS_C.
#include <functional>
#include <string_view>

// The requester's callback: state, network, the requester's own tag echoed back.
using DelegateShowAdsCb = std::function<void(int state, int type, int typeInGame)>;

// Ad networks and the states the plugin reports.
struct AdsCodes {
  static constexpr int ADS_ADMODE_C = 0;  // also the fallback network
  static constexpr int ADS_FB_C = 1;
  static constexpr int ADS_NETWORK2_C = 2;
  static constexpr int ADS_VUNGLE_C = 3;
  static constexpr int ADS_IRON_C = 4;

  static constexpr int ADS_S_LOADFAIL_C = 0;
  static constexpr int ADS_S_LOAD_OK_C = 1;
  static constexpr int ADS_S_WILL_SHOW_C = 2;
  static constexpr int ADS_S_DID_CLICK_C = 3;
  static constexpr int ADS_S_NOT_COM_C = 4;  // rewarded video closed before the end: no reward
  static constexpr int ADS_S_COM_C = 5;      // rewarded video watched to the end: pay the reward
  static constexpr int ADS_S_WILL_DIS_C = 6;
  static constexpr int ADS_S_DID_DIS_C = 7;  // interstitial closed
  static constexpr int ADS_S_START_FAIL_C = 8;

  // Event-bus keys (string keys, never stored) sent when the banner shows or hides: whatever
  // keeps clear of the banner places itself again.
  static constexpr std::string_view KEY_VISIBLE_BANNER = "key_set_visible_banner_x";
  static constexpr std::string_view KEY_INVISIBLE_BANNER = "key_set_invisible_banner_x";
};

class IAds : public AdsCodes {
 public:
  virtual ~IAds() = default;
  // Asks for an interstitial; true when one is shown (the callback follows later). Without an
  // ad manager nothing is shown and the callback is dropped.
  virtual bool ShowFull(DelegateShowAdsCb /*callback*/, bool /*isRequest*/, int /*typeInGame*/) { return false; }
  // Starts a rewarded video; true when one is shown (the callback follows later). Without an
  // ad manager no video starts.
  virtual bool ShowGift(DelegateShowAdsCb /*callback*/, int /*typeInGame*/) { return false; }
  // 1 when a rewarded video can be shown. Callers that must tell "no ad manager" from an answer
  // check the slot first (Seams::ads.plugged()).
  virtual int GetStatusReward() { return 0; }
  bool isRewardAvailable() { return GetStatusReward() == 1; }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual bool IsShowingBanner() { return false; }
  // Height of the banner in pixels; 0 without one.
  virtual int GetHeightBanner() { return 0; }
};
