#pragma once
// What the upgrade tables mean for the player: the income bonus a level reward gets, the price
// shown for the next step, and stored step numbers brought back inside their table.
#include <string>
#include <string_view>

#include "flow/content/ItemLevel.h"

namespace upgrades {

// The income bonus in whole percent at stored income level `incomeLevel`: 0 at level 1; else
// the bonus of the step last bought (row `incomeLevel` - 1), the last row's when the level is
// past the table. O(rows).
int IncomeBonusPercent(const ItemLevel& table, int incomeLevel);
// reward x percent / 100 in integer arithmetic (quotient truncated, no overflow).
int BonusCoins(int reward, int percent);

// A coin price as the badge shows it: the platform's shortest text of the number ("150",
// "99.5").
std::string CostText(float cost);

// `stored` brought into 1 .. rows + 1 (rows + 1 = every step bought). Returns the value to use
// and writes one log line naming `key` when it had to change it.
int ClampStoredStep(int stored, int rows, std::string_view key);

}  // namespace upgrades
