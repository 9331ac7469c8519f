/*
 * Keeps the one shared set of callback slots, with helpers that check a slot before calling it.
 */
#include "level/LevelObjectHooks.h"

#include <charconv>

#include "platform/core/Log.h"

LevelObjectHooks& LevelObjectHooks::Get() {
  static LevelObjectHooks hooks;
  return hooks;
}

void LevelObjectHooks::Vibrate(bool isShort) {
  if (const auto& vibrate = Get().Vibration) vibrate(isShort);
}

void LevelObjectHooks::RaiseDiamondLabel(int amount, const std::string& who) {
  const LevelObjectHooks& hooks = Get();
  // Both slots are needed, since the new text is built from the old one.
  if (!hooks.diamondLabelText || !hooks.setDiamondLabelText) return;
  const std::string text = hooks.diamondLabelText();
  long long shown = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), shown);
  // "40" passes, but "40 x" stops at the space, so the end check rejects it.
  if (fault != std::errc() || end != text.data() + text.size()) {
    engine::Debug::LogWarning(who + ": the coin label \"" + text + "\" is not a whole number; left unchanged");
    return;
  }
  hooks.setDiamondLabelText(std::to_string(shown + amount));
}
