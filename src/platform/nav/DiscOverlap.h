#pragma once
// How far a set of discs on the ground plane (agents seen from above) overlap.
#include "platform/nav/SpatialHashGrid.h"

namespace engine {

// The largest overlap between two of the `count` discs: the maximum over pairs of
// (radius a + radius b - distance between centres), or 0 when no two discs overlap.
// Pairs are found through `grid`, which is rebuilt over the centres. Cost: O(count) for discs
// spread out, plus the pairs within reach of each other.
float LargestOverlap(const glm::vec2* centres, const float* radii, int count, SpatialHashGrid& grid);

}  // namespace engine
