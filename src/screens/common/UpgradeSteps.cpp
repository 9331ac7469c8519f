/*
 * Turns stored upgrade steps and table rows into usable numbers and text: a level picks a percent,
 * the percent turns a reward into extra coins, and a stored step is clamped before use. No state
 * is kept between calls.
 */
#include "screens/common/UpgradeSteps.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"

namespace upgrades {

int IncomeBonusPercent(const ItemLevel& table, int incomeLevel) {
  if (incomeLevel <= 1 || table.rewardIncomes.empty()) return 0;
  // Rows list levels 1, 2, 3 ... in order, so the row of level n sits at position n - 1.
  const std::size_t bought = static_cast<std::size_t>(incomeLevel - 2);
  // Level 4 gives position 2, the third row; with only two rows the test fails and the last row
  // answers. The table is known not to be empty here, so back() is valid.
  const RewardIncome& row = table.GetRewardIncome(incomeLevel - 1) && bought < table.rewardIncomes.size()
                                ? table.rewardIncomes[bought]
                                : table.rewardIncomes.back();
  return static_cast<int>(row.bonus);
}

int BonusCoins(int reward, int percent) {
  // Multiplied in 64 bits before dividing: 30000 x 100000 would overflow an int. A reward of 55 at
  // 15 percent gives 825 / 100 = 8.
  const std::int64_t product = static_cast<std::int64_t>(reward) * percent / 100;
  return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::string CostText(float cost) {
  char buffer[32];
  // to_chars writes no terminating zero, so the end pointer it returns sets the length of the
  // string.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, cost);
  return std::string(buffer, result.ptr);
}

int ClampStoredStep(int stored, int rows, std::string_view key) {
  // The inner max keeps the upper bound from falling below 1, since std::clamp needs low <= high.
  const int clamped = std::clamp(stored, 1, std::max(1, rows + 1));
  if (clamped != stored)
    engine::Debug::LogWarning(std::string(key) + ": stored step " + std::to_string(stored) +
                              " is outside its table (1.." + std::to_string(rows + 1) + "); using " +
                              std::to_string(clamped));
  return clamped;
}

}  // namespace upgrades
