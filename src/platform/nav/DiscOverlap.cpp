/*
 * Measures the deepest overlap between two discs, using the grid to compare only centres that lie
 * near each other.
 */
#include "platform/nav/DiscOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

float LargestOverlap(const glm::vec2* centres, const float* radii, int count, SpatialHashGrid& grid) {
  float largestRadius = 0.0f;
  for (int i = 0; i < count; ++i) largestRadius = std::max(largestRadius, radii[i]);
  if (count < 2 || largestRadius <= 0.0f) return 0.0f;
  // Two discs overlap only when their centres are closer than twice the largest radius.
  grid.Build(centres, count, 2.0f * largestRadius);
  const int* order = grid.bucketOrder();
  const glm::vec2* ordered = grid.pointsInBucketOrder();
  float largest = 0.0f;
  for (int a = 0; a < count; ++a) {
    // Points are walked in bucket order, while `radii` keeps the caller's order, so `order` maps
    // back.
    const float ra = radii[order[a]];
    grid.ForEachNear(ordered[a], [&](int b, glm::vec2 centre) {
      // Skips the disc itself and the second sighting of each pair.
      if (b <= a) return;
      // Radii 0.5 and 0.4 at distance 0.7 overlap by 0.2; separated discs give a negative value
      // and lose to 0.
      largest = std::max(largest, ra + radii[order[b]] - glm::length(centre - ordered[a]));
    });
  }
  return largest;
}

}  // namespace engine
