#pragma once
// Buckets points of the ground plane (x, z) into square cells, so the points near a position
// are found without looking at all of them. Cells are numbered row by row across the points'
// extent and the number is folded into a table of about twice as many buckets as points (a
// linear spatial hash): the 3 x 3 cells around a point are three runs of three consecutive
// buckets, and far-apart cells that share a bucket only add candidates. Rebuilt from scratch on
// every Build (a counting sort, O(points + buckets)); the arrays only grow, so rebuilding with
// no more points than before allocates nothing.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class SpatialHashGrid {
 public:
  // Rebuilds the grid over points[0 .. count) with square cells of side `cellSize` (> 0).
  // The points are copied in bucket order.
  void Build(const glm::vec2* points, int count, float cellSize);

  // Calls fn(int slot, glm::vec2 point) once for every point in the 3 x 3 cells around `p`:
  // every point within cellSize of p is visited, and (through shared buckets) possibly a few
  // farther ones. `slot` is the point's place in bucket order (bucketOrder()[slot] is the
  // index it was given to Build with); the point is read from the grid's own copy. Cost: the
  // points of nine buckets, read as three runs.
  template <class Fn>
  void ForEachNear(glm::vec2 p, Fn&& fn) const {
    ForEachNearAfter(p, -1, fn);
  }
  // As ForEachNear, in the same order, for the points after `slot` in bucket order only: a
  // loop over every slot that asks about the points after it meets each close pair once, and
  // skips the other half of the candidates without reading them. When fn returns bool, false
  // ends the visit.
  template <class Fn>
  void ForEachNearAfter(glm::vec2 p, int slot, Fn&& fn) const {
    if (count_ == 0) return;
    VisitAround(Bucket(CellOf(p.x), CellOf(p.y)), slot + 1, fn);
  }
  // As ForEachNearAfter(pointsInBucketOrder()[slot], slot, fn), with the point's bucket kept
  // from Build instead of found again. `slot` must be in [0, pointCount()).
  template <class Fn>
  void ForEachNearPointAfter(int slot, Fn&& fn) const {
    VisitAround(sortedBucket_[slot], slot + 1, fn);
  }

  float cellSize() const { return cellSize_; }
  int pointCount() const { return count_; }
  // The point indices in bucket order, and the points in that order. Buckets follow rows of
  // cells, so points close in this order are mostly close on the ground: loops that visit
  // points (or keep per-point data) in this order read neighbouring memory. Valid until the
  // next Build.
  const int* bucketOrder() const { return sorted_.data(); }
  const glm::vec2* pointsInBucketOrder() const { return sortedPoints_.data(); }

 private:
  // Far-away (or non-finite) coordinates land in the outermost cells instead of overflowing.
  // The floor is taken by truncating and stepping down for negatives: inside the range that is
  // exactly std::floor, without a library call (this runs for every point of every query).
  int32_t CellOf(float coordinate) const {
    const float scaled = coordinate * inverseCell_;
    if (!(scaled > -1.0e9f)) return -1000000000;
    if (!(scaled < 1.0e9f)) return 1000000000;
    const int32_t truncated = static_cast<int32_t>(scaled);
    return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
  }
  uint32_t Bucket(int32_t cellX, int32_t cellZ) const {
    return (static_cast<uint32_t>(cellX - originX_) + static_cast<uint32_t>(cellZ - originZ_) * rowStride_) & mask_;
  }
  // Visits the points from slot `from` on in the 3 x 3 cells around the cell of bucket `centre`.
  template <class Fn>
  void VisitAround(uint32_t centre, int from, Fn&& fn) const {
    const int* start = bucketStart_.data();
    const glm::vec2* point = sortedPoints_.data();
    auto visit = [&](int s) {
      if constexpr (std::is_same_v<decltype(fn(s, point[s])), bool>) {
        return fn(s, point[s]);
      } else {
        fn(s, point[s]);
        return true;
      }
    };
    for (int row = -1; row <= 1; ++row) {
      const uint32_t first = (centre + static_cast<uint32_t>(row) * rowStride_ - 1u) & mask_;
      if (first + 3u <= mask_ + 1u) {
        for (int s = std::max(start[first], from), end = start[first + 3]; s < end; ++s)
          if (!visit(s)) return;
      } else {  // the run wraps round the end of the table
        for (uint32_t b = 0; b < 3; ++b) {
          const uint32_t bucket = (first + b) & mask_;
          for (int s = std::max(start[bucket], from), end = start[bucket + 1]; s < end; ++s)
            if (!visit(s)) return;
        }
      }
    }
  }

  std::vector<int> bucketStart_;         // bucket b holds sorted_[bucketStart_[b] .. bucketStart_[b+1])
  std::vector<int> sorted_;              // point indices ordered by bucket
  std::vector<glm::vec2> sortedPoints_;  // the points in the same order
  std::vector<uint32_t> sortedBucket_;   // and their buckets
  std::vector<uint32_t> pointBucket_;    // bucket of each point
  std::vector<glm::ivec2> pointCell_;    // cell of each point
  float cellSize_ = 1.0f;
  float inverseCell_ = 1.0f;
  int32_t originX_ = 0;  // cell of the points' lowest x and z
  int32_t originZ_ = 0;
  uint32_t rowStride_ = 3;  // buckets from one row of cells to the next
  uint32_t mask_ = 0;
  int count_ = 0;
};

}  // namespace engine
