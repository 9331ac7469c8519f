/*
 * Forwards the static calls to slots held in one shared instance, testing each slot before use so
 * that an empty one yields a fallback result.
 */
#include "level/enemies/RewardVideoHooks.h"

RewardVideoHooks& RewardVideoHooks::Get() {
  static RewardVideoHooks hooks;
  return hooks;
}

std::optional<int> RewardVideoHooks::StatusReward() {
  if (const auto& status = Get().GetStatusReward) return status();
  return std::nullopt;
}

std::optional<bool> RewardVideoHooks::IsRewardAvailable() {
  const std::optional<int> status = StatusReward();
  if (!status) return std::nullopt;
  // A status of 0 or 2 answers false; nullopt is kept for an empty slot.
  return *status == 1;
}

bool RewardVideoHooks::ShowGiftVideo(DelegateShowAdsCb callback, int typeInGame) {
  const auto& show = Get().ShowGift;
  return show && show(std::move(callback), typeInGame);
}

void RewardVideoHooks::SelectContent(const std::string& name, const std::string& content) {
  if (const auto& log = Get().LogFirEventSelectContent) log(name, content);
}
