/*
 * Reads the timed-reward templates and the claim wait into one TimeRewardsContent, handed out only
 * if each check passed. LoadTimeRewards takes the wait first, then builds one record per list
 * entry through ReadTemplate, which sends the three rewards through the same check.
 */
#include "flow/content/TimeRewardsContent.h"

#include <limits>

#include "platform/core/JsonFields.h"
#include "progression/content/ContentFile.h"

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr double kLongest = 1e9;  // seconds; any longer wait or count is a typing mistake

// A reward is -1 (a random locked skin) or a positive coin amount.
int ReadReward(engine::JsonFields& fields, const std::string& path) {
  // The range -1 to the largest int leaves 0 as the one value to refuse by hand: -1 and 150 pass,
  // 0 fails.
  const int reward = fields.Integer(path, -1, kMaxInt);
  if (fields.ok() && reward == 0) fields.Fail(path, "must be -1 (a skin) or a coin amount above 0 (got 0)");
  return reward;
}

TimeReward ReadTemplate(engine::JsonFields& fields, const std::string& where) {
  TimeReward reward;
  reward.day = fields.Integer(where + ".day", 0, kMaxInt);
  reward.reward1 = ReadReward(fields, where + ".reward1");
  reward.reward2 = ReadReward(fields, where + ".reward2");
  reward.reward3 = ReadReward(fields, where + ".reward3");
  reward.time = static_cast<float>(fields.Number(where + ".time", 0.0, kLongest));
  reward.indexReward = fields.Integer(where + ".indexReward", 0, kMaxInt);
  return reward;
}

}  // namespace

std::optional<TimeRewardsContent> LoadTimeRewards(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  engine::JsonFields fields(*document, file.string());
  TimeRewardsContent content;
  // The lower bound stands in for "above 0": a wait of 0 or 0.0005 is refused.
  content.timeClamp = static_cast<float>(fields.Number("timeClamp", 0.001, kLongest));
  const std::size_t count = ContentArraySize(fields, "timeRewards", kTimeRewardTemplateCount);
  // Entries beyond the required number are checked and kept as well, so a bad spare entry also
  // fails the file.
  for (std::size_t i = 0; i < count && fields.ok(); ++i)
    content.timeRewards.push_back(ReadTemplate(fields, "timeRewards." + std::to_string(i)));
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return content;
}
