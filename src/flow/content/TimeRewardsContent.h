#pragma once
// The timed-reward templates of content/rewards/time_rewards.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flow/content/TimeReward.h"

// Entries 0..10 are used: 0 on the very first start, d on reward-calendar day d.
inline constexpr std::size_t kTimeRewardTemplateCount = 11;

struct TimeRewardsContent {
  std::vector<TimeReward> timeRewards;
  // Wait before the next claim when a stored record already shows three or more claims.
  float timeClamp = 5.0f;
};

// Reads and checks the file: `timeClamp` > 0; `timeRewards` with at least 11 entries, each
// holding day >= 0, rewards that are -1 (a skin) or > 0 coins, time >= 0 and indexReward >= 0.
// nullopt with `error` set to one line naming file and field ("timeRewards.4.reward2").
std::optional<TimeRewardsContent> LoadTimeRewards(const std::filesystem::path& file, std::string& error);
