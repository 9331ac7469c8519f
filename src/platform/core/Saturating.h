#pragma once
// Counters kept in the store (level, coins, counts) add with saturation: at the ends of int
// they stay there instead of wrapping to the other sign.
#include <limits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) {
  if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
  if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
  return a + b;
}

}  // namespace engine
