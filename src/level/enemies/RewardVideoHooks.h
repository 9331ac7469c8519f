#pragma once
// The rewarded-video calls of the level's reward objects (the neutral crowd and the diamond
// machine): the ad manager's reward status and video, and the analytics event sent with each
// offer. The ad manager and the analytics facade fill their slots when they exist and empty
// them when they go. Until then:
//   - the reward status cannot be asked: the call fails (StatusReward answers nullopt) and the
//     objects leave their active state as it is;
//   - no video can be shown: ShowGift answers false;
//   - the analytics event is dropped.
// Main thread only.
#include <functional>
#include <optional>
#include <string>

struct RewardVideoHooks {
  // The requester's callback: state, network, the requester's tag echoed back.
  using DelegateShowAdsCb = std::function<void(int state, int type, int typeInGame)>;

  // Ad states the reward objects react to.
  static constexpr int ADS_S_WILL_SHOW_C = 2;
  static constexpr int ADS_S_NOT_COM_C = 4;  // closed before the end: no reward
  static constexpr int ADS_S_COM_C = 5;      // watched to the end: pay the reward

  // AdsManager: the reward status (1: a video can be shown).
  std::function<int()> GetStatusReward;
  // AdsManager: starts a rewarded video; true when one is shown (the callback follows later).
  std::function<bool(DelegateShowAdsCb callback, int typeInGame)> ShowGift;
  // GameHelper: an analytics "select content" event.
  std::function<void(const std::string& name, const std::string& content)> LogFirEventSelectContent;

  static RewardVideoHooks& Get();
  static void Clear() { Get() = RewardVideoHooks{}; }

  // The status through its slot; nullopt when the call cannot be made.
  static std::optional<int> StatusReward();
  // Whether the status is 1; nullopt when the call cannot be made.
  static std::optional<bool> IsRewardAvailable();
  // ShowGift through its slot; false when it is empty.
  static bool ShowGiftVideo(DelegateShowAdsCb callback, int typeInGame);
  static void SelectContent(const std::string& name, const std::string& content);
};
