/*
 * Keeps a running triangle count for the open portion, sizes draws to fill it and tells when it
 * closes.
 */
#include "platform/render/DrawPortions.h"

#include <algorithm>

namespace engine {

void DrawPortions::SetBudget(long long triangles) {
  budget_ = std::max(triangles, 0LL);
  used_ = 0;
}

std::uint32_t DrawPortions::NextDraw(long long trianglesEach, std::uint32_t count) const {
  if (budget_ == 0 || trianglesEach <= 0 || count == 0) return count;
  const long long room = budget_ - used_;  // always above 0: a full portion is closed at once
  // With budget 1000, 900 used and 30 each, room 100 gives (100 + 29) / 30 = 4 instances, 20
  // triangles over.
  const long long fill = (room + trianglesEach - 1) / trianglesEach;
  return static_cast<std::uint32_t>(std::clamp<long long>(fill, 1, count));
}

bool DrawPortions::Drawn(long long triangles) {
  if (budget_ == 0) return false;
  used_ += std::max(triangles, 0LL);
  if (used_ < budget_) return false;
  used_ = 0;
  return true;
}

}  // namespace engine
