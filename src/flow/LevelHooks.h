#pragma once
// The level lifecycle's calls into classes that live in other parts of the game: the popups and
// their menus, the HUD, the loading popup, the ad manager, analytics, the app services, the
// coin flight and the crowd. Each of those classes fills its own slots when it is created and
// empties them when it goes; the level manager calls a slot only when it is filled. Where
// skipping would stall the game the empty slot has a fallback:
//   - no interstitial (ads.showFull empty) counts as "nothing shown": the win flow goes on;
//   - no loading popup (loading.loadScence empty): the scene is loaded directly by name.
// Main thread only.
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

struct LevelHooks {
  // Popups the level manager opens and closes by class. PopupPolicy lives in DialogStack, the
  // others in PopupUI; every show uses the show type DissmissCurrent.
  enum class Popup : std::size_t {
    PopupWinGame,
    PopupGift,
    PopupTrial,
    PopupGameOver,
    PopUpGetSkin,
    PopupPolicy,
    Count
  };
  struct PopupSlots {
    std::function<void()> show;
    std::function<void()> hide;
  };

  // The ad manager's completion callback: state, network type, the requester's tag.
  using AdsCallback = std::function<void(int state, int type, int typeInGame)>;
  // The ad manager's "interstitial closed" state.
  static constexpr int ADS_S_DID_DIS_C = 7;

  std::array<PopupSlots, static_cast<std::size_t>(Popup::Count)> popups;
  // `Load` of the win screen with the level reward before the income bonus.
  std::function<void(int reward)> winGameLoad;

  struct Hud {  // CanvasController
    std::function<void()> HideUI;
    std::function<void()> AppearUI;
    // Hides the timed-reward button (btnRewardTime).
    std::function<void()> hideRewardTimeButton;
    // Position of the timed-reward button on the screen canvas: where claimed coins fly from.
    std::function<glm::vec3()> rewardTimeButtonPosition;
  } hud;

  struct Loading {  // PopUpLoading held by the HUD
    std::function<void(const std::string& name, std::function<void()> action, float delay)> LoadScence;
  } loading;

  struct Ads {  // AdsManager
    // Asks for an interstitial; true when one will be shown (the callback follows later).
    std::function<bool(AdsCallback callback, bool isRequest, int typeInGame)> ShowFull;
    std::function<void()> ShowBanner;
  } ads;

  struct Analytics {  // GameHelper
    std::function<void(const std::string& level)> LogFirEventLevelStart;
    std::function<void(const std::string& level, bool success)> LogFirEventLevelEnd;
  } analytics;

  struct App {  // MyApp
    std::function<void(int)> ShowRateDialog;
    std::function<void()> RequestDeviceNotify;
  } app;

  struct Coins {  // CoinsManager
    // Burst-and-fly of `amount` coin icons from `posInit` to `posTarget`.
    std::function<void(int amount, int costPreAmount, glm::vec3 posTarget, glm::vec3 posInit,
                       std::function<void()> actionEnd)>
        AddCoins;
    // Position of the coin counter icon (`target`).
    std::function<glm::vec3()> targetPosition;
  } coins;

  struct Crowd {  // CrowedCtrl and Player
    // Diamonds the crowd picked up in this level.
    std::function<int()> diamond;
    // Makes the crowd's count label visible.
    std::function<void()> showAmountLabel;
    std::function<void()> StartPlayer;
  } crowd;

  // The one set of slots.
  static LevelHooks& Get();
  // Empties every slot.
  static void Clear() { Get() = LevelHooks{}; }

  PopupSlots& slots(Popup popup) { return popups[static_cast<std::size_t>(popup)]; }
};
