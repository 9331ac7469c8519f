#pragma once
// The HUD, the coin counter with its coin flights, and the popups, as the level lifecycle and
// the level objects call them. Without a provider each call does nothing (readers answer a
// neutral value as noted).
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

// The HUD bars and the timed-reward button.
class IHud {
 public:
  virtual ~IHud() = default;
  virtual void HideUI() {}
  virtual void AppearUI() {}
  // The top and bottom bars off while the first scene's loading screen shows, and back after.
  virtual void HideUILoading() {}
  virtual void AppearUILoading() {}
  // Hides the timed-reward button.
  virtual void HideRewardTimeButton() {}
  // Position of the timed-reward button on the screen canvas: where claimed coins fly from.
  virtual glm::vec3 RewardTimeButtonPosition() { return glm::vec3(0.0f); }
};

// How flying coin icons travel to the counter.
enum class CoinFlight {
  Burst,     // burst out around the start, then fly (coins paid as a reward)
  Straight,  // fly straight (a diamond picked up)
};

// The coin counter and its flights.
class ICoins {
 public:
  virtual ~ICoins() = default;
  // Flight of up to `amount` icons from `posInit` (screen) to `posTarget`, then `actionEnd`
  // (may be empty). `costPreAmount` is the value each icon stands for.
  virtual void AddCoins(CoinFlight /*flight*/, int /*amount*/, int /*costPreAmount*/, glm::vec3 /*posTarget*/,
                        glm::vec3 /*posInit*/, std::function<void()> /*actionEnd*/) {}
  // Position of the counter's icon: where coins fly to.
  virtual glm::vec3 TargetPosition() { return glm::vec3(0.0f); }
  // The text of the coin label; nullopt without a label.
  virtual std::optional<std::string> DiamondLabelText() { return std::nullopt; }
  virtual void SetDiamondLabelText(const std::string& /*text*/) {}
};

// Popups the level lifecycle opens and closes by class, and those the HUD and the home screen
// open (the settings, the shop with the worn skin in view, the free-coins offer). PopupPolicy
// lives in the dialog stack, the others in the popup menu; every show replaces the popup on top
// (DissmissCurrent).
enum class Popup {
  PopupWinGame,
  PopupGift,
  PopupTrial,
  PopupGameOver,
  PopUpGetSkin,
  PopupPolicy,
  PopupSetting,
  PopupShop,
  PopUpAdsReward,
};

class IPopups {
 public:
  virtual ~IPopups() = default;
  virtual void Show(Popup /*popup*/) {}
  virtual void Hide(Popup /*popup*/) {}
  // `Load` of the win screen with the level reward before the income bonus.
  virtual void LoadWinGame(int /*reward*/) {}
};
