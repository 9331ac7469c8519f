#pragma once
// Calls from level objects into parts of the game that live above them: the device facade
// (vibration), the coin counter of the HUD and its coin flights. Each of those fills its slots
// when it is created and empties them when it goes; an empty slot is skipped (no vibration, no
// label change, no flying coin). Main thread only.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

struct LevelObjectHooks {
  // GameHelper: a short or long vibration of the device.
  std::function<void(bool isShort)> Vibration;

  // DiamondUI: the text of the HUD coin label (`mTxtDiamond`), read and written.
  std::function<std::string()> diamondLabelText;
  std::function<void(const std::string& text)> setDiamondLabelText;

  // CoinsManager: straight flight of `amount` coin icons from `posInit` (screen) to `posTarget`
  // (the counter's `target`), then `actionEnd` (may be empty).
  std::function<void(int amount, int costPreAmount, glm::vec3 posTarget, glm::vec3 posInit,
                     std::function<void()> actionEnd)>
      AddCoins2;

  // The one set of slots.
  static LevelObjectHooks& Get();
  // Empties every slot.
  static void Clear() { Get() = LevelObjectHooks{}; }

  // Vibration through its slot; nothing when the slot is empty.
  static void Vibrate(bool isShort);
  // Adds `amount` to the HUD coin label, which shows the balance as a plain decimal integer. A
  // label that does not read as one is left as it is, with a warning naming `who`: the display
  // only previews the credit made when the level is won.
  static void RaiseDiamondLabel(int amount, const std::string& who);
};
