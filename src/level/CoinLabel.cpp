/*
 * Rewrites the coin label as its current number plus a previewed amount, through the coin seam.
 */
#include "level/CoinLabel.h"

#include <charconv>
#include <optional>

#include "platform/core/Log.h"
#include "seams/Seams.h"

void RaiseDiamondLabel(int amount, const std::string& who) {
  ICoins& coins = *Seams::Get().coins;
  const std::optional<std::string> text = coins.DiamondLabelText();
  if (!text) return;
  long long shown = 0;
  const auto [end, fault] = std::from_chars(text->data(), text->data() + text->size(), shown);
  // The whole text must parse: "120" with 5 becomes "125", while "12a" stops before the end and is
  // refused.
  if (fault != std::errc() || end != text->data() + text->size()) {
    engine::Debug::LogWarning(who + ": the coin label \"" + *text + "\" is not a whole number; left unchanged");
    return;
  }
  coins.SetDiamondLabelText(std::to_string(shown + amount));
}
