#pragma once
// A uniform hash grid over the bounds of the trigger colliders, rebuilt every contact step.
// Only triggers go in (hundreds); every collider (thousands of moving members) asks for the
// triggers near its bounds, so the cost per step is O(triggers + colliders x triggers nearby)
// and members are never sorted or inserted.
//
// Build keeps the grid as it is when the items and their bounds have not changed, so static
// triggers cost one comparison per step.
//
// The cells are columns over the ground plane (x, z): the world is wide and long, not tall,
// and y is left to the bounds test. Each trigger is entered in every cell that its bounds,
// grown by a margin, touch; a query no larger than the margin then finds all its triggers in
// the one cell under its centre. Larger queries walk their cells and take each trigger from
// the lowest cell they share. Triggers too large for the grid sit in a short list that every
// query checks; queries too large for it scan all triggers. Buffers are reused: no allocation
// once they have grown.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Shapes.h"

namespace engine {

class TriggerGrid {
 public:
  // Rebuilds the grid from `count` items: item k has id ids[k] and bounds bounds[k].
  // `typicalQueryHalfSize` is the horizontal half size that most queries will not exceed.
  void Build(const uint32_t* ids, const Aabb* bounds, size_t count, float typicalQueryHalfSize);
  void Clear();

  // Calls fn(id) once for every item whose bounds overlap `query` (touching counts).
  template <class Fn>
  void Query(const Aabb& query, Fn&& fn) const;
  // Calls fn(idA, idB) once for every pair of items whose bounds overlap: a sweep along z over
  // the items sorted by their lowest z, O(items + pairs that overlap in z).
  template <class Fn>
  void ForEachOverlappingPair(Fn&& fn) const;

  float cellSize() const { return cellSize_; }
  float margin() const { return margin_; }
  size_t itemCount() const { return ids_.size(); }
  size_t largeItemCount() const { return large_.size(); }

 private:
  struct Cell {
    int x, z;
  };
  static constexpr int kMaxCellsPerItem = 256;
  static constexpr int kMaxCellsPerQuery = 64;

  // floor(v / cellSize), clamped far from integer overflow (a plain cast and a correction:
  // std::floor is a library call on baseline x86-64).
  int Coordinate(float v) const {
    constexpr float kLimit = 1 << 30;
    const float scaled = std::clamp(v * inverseCell_, -kLimit, kLimit);
    const int truncated = static_cast<int>(scaled);
    return truncated - (scaled < static_cast<float>(truncated));
  }
  Cell CellOf(float x, float z) const { return {Coordinate(x), Coordinate(z)}; }
  static long long CellCount(const Cell& lo, const Cell& hi) {
    return (static_cast<long long>(hi.x) - lo.x + 1) * (static_cast<long long>(hi.z) - lo.z + 1);
  }
  size_t BucketOf(int x, int z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 83492791u;
    return (h ^ (h >> 13)) & bucketMask_;
  }
  void ChooseCellSize();
  bool Unchanged(const uint32_t* ids, const Aabb* bounds, size_t count, float margin) const;
  void ScanAll(const Aabb& query, auto& fn) const {
    for (size_t k = 0; k < ids_.size(); ++k)
      if (bounds_[k].Overlaps(query)) fn(ids_[k]);
  }

  float cellSize_ = 1.0f;
  float inverseCell_ = 1.0f;
  float margin_ = 0.0f;
  float requestedMargin_ = -1.0f;  // as passed to the last Build
  size_t bucketMask_ = 0;
  // Per item (index k): its id, bounds and the cell range of its grown bounds.
  std::vector<uint32_t> ids_;
  std::vector<Aabb> bounds_;
  std::vector<Cell> lowCell_;
  std::vector<Cell> highCell_;
  std::vector<uint32_t> large_;  // item indices kept out of the grid
  std::vector<uint32_t> byLowZ_;  // item indices sorted by bounds min.z, for the pair sweep
  // Bucket b holds the item indices entries_[bucketStart_[b] .. bucketStart_[b + 1]).
  std::vector<uint32_t> bucketStart_;
  std::vector<uint32_t> cursor_;
  std::vector<uint32_t> entries_;
  // Build scratch: the distinct buckets of each item, itemBuckets_[bucketsBegin_[k] .. [k + 1]).
  std::vector<uint32_t> itemBuckets_;
  std::vector<uint32_t> bucketsBegin_;
  std::vector<uint64_t> bucketStamp_;  // (build serial << 32 | item) last entered per bucket
  uint64_t buildSerial_ = 0;
  std::vector<float> sizes_;
};

template <class Fn>
void TriggerGrid::Query(const Aabb& query, Fn&& fn) const {
  if (ids_.empty()) return;
  const glm::vec3 half = 0.5f * (query.max - query.min);
  if (half.x <= margin_ && half.z <= margin_) {
    // Every item that can touch this query was entered in the cell under its centre.
    const Cell c = CellOf(query.min.x + half.x, query.min.z + half.z);
    const size_t bucket = BucketOf(c.x, c.z);
    for (uint32_t e = bucketStart_[bucket], end = bucketStart_[bucket + 1]; e < end; ++e) {
      const uint32_t k = entries_[e];
      if (bounds_[k].Overlaps(query)) fn(ids_[k]);
    }
  } else {
    const Cell lo = CellOf(query.min.x, query.min.z);
    const Cell hi = CellOf(query.max.x, query.max.z);
    if (CellCount(lo, hi) > kMaxCellsPerQuery) {
      ScanAll(query, fn);
      return;
    }
    for (int z = lo.z; z <= hi.z; ++z)
      for (int x = lo.x; x <= hi.x; ++x) {
        const size_t bucket = BucketOf(x, z);
        for (uint32_t e = bucketStart_[bucket], end = bucketStart_[bucket + 1]; e < end; ++e) {
          const uint32_t k = entries_[e];
          // A pair sharing several cells is taken from the lowest cell they share only.
          const Cell& own = lowCell_[k];
          const bool lowestShared = (x == std::max(own.x, lo.x)) & (z == std::max(own.z, lo.z));
          if (lowestShared && bounds_[k].Overlaps(query)) fn(ids_[k]);
        }
      }
  }
  for (uint32_t k : large_)
    if (bounds_[k].Overlaps(query)) fn(ids_[k]);
}

template <class Fn>
void TriggerGrid::ForEachOverlappingPair(Fn&& fn) const {
  for (size_t a = 0; a < byLowZ_.size(); ++a) {
    const Aabb& first = bounds_[byLowZ_[a]];
    for (size_t b = a + 1; b < byLowZ_.size(); ++b) {
      const Aabb& second = bounds_[byLowZ_[b]];
      if (second.min.z > first.max.z) break;
      if (first.Overlaps(second)) fn(ids_[byLowZ_[a]], ids_[byLowZ_[b]]);
    }
  }
}

}  // namespace engine
