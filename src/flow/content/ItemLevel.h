#pragma once
// The upgrade tables of the home screen: income steps (a percentage added to every level
// reward) and runner steps (the crowd a level starts with). Each list holds levels 1, 2, 3 ...
// in order; no row for a level means that upgrade is at its maximum. A cost of -1 marks a step
// bought by watching a rewarded video.
#include <vector>

struct RewardIncome {
  int level = 0;
  float bonus = 0.0f;  // percent added to each level reward
  float cost = 0.0f;   // coins, or -1: by rewarded video
};

struct RewardRunner {
  int level = 0;
  int cost = 0;          // coins, or -1: by rewarded video
  int amountRunner = 0;  // crowd members a level starts with at this upgrade level
};

struct ItemLevel {
  std::vector<RewardIncome> rewardIncomes;
  std::vector<RewardRunner> rewardRunner;

  // The first row whose level equals `level`, or nullptr. O(rows).
  const RewardIncome* GetRewardIncome(int level) const;
  const RewardRunner* GetRewardRunner(int level) const;
};
