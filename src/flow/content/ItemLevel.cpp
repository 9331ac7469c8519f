/*
 * Finds upgrade rows by scanning from the front; both getters share one template and return
 * pointers into the table's own lists.
 */
#include "flow/content/ItemLevel.h"

namespace {
template <class Row>
const Row* FirstWithLevel(const std::vector<Row>& rows, int level) {
  for (const Row& row : rows)
    if (row.level == level) return &row;
  return nullptr;
}
}  // namespace

const RewardIncome* ItemLevel::GetRewardIncome(int level) const { return FirstWithLevel(rewardIncomes, level); }

const RewardRunner* ItemLevel::GetRewardRunner(int level) const { return FirstWithLevel(rewardRunner, level); }
