#include "platform/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinCellSize = 0.25f;
constexpr float kMaxCellSize = 4096.0f;
constexpr float kCellPerTriggerSize = 0.4f;

size_t NextPowerOfTwo(size_t v) {
  size_t p = 1;
  while (p < v) p <<= 1;
  return p;
}
}  // namespace

void TriggerGrid::Clear() {
  ids_.clear();
  bounds_.clear();
  lowCell_.clear();
  highCell_.clear();
  large_.clear();
  byLowZ_.clear();
  entries_.clear();
  bucketStart_.assign(2, 0);
  bucketMask_ = 0;
  margin_ = 0.0f;
  requestedMargin_ = -1.0f;
}

void TriggerGrid::ChooseCellSize() {
  // A fraction of the median trigger size (its larger horizontal extent): a trigger covers a
  // few cells each way and a cell seldom holds more than one, so a query tests about one.
  sizes_.clear();
  for (const Aabb& b : bounds_) sizes_.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
  float size = 1.0f;
  if (!sizes_.empty()) {
    auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
    std::nth_element(sizes_.begin(), middle, sizes_.end());
    size = *middle;
  }
  cellSize_ = std::clamp(size * kCellPerTriggerSize, kMinCellSize, kMaxCellSize);
  inverseCell_ = 1.0f / cellSize_;
}

bool TriggerGrid::Unchanged(const uint32_t* ids, const Aabb* bounds, size_t count, float margin) const {
  if (count != ids_.size() || margin != requestedMargin_) return false;
  for (size_t k = 0; k < count; ++k) {
    if (ids[k] != ids_[k]) return false;
    const Aabb& a = bounds[k];
    const Aabb& b = bounds_[k];
    if (a.min != b.min || a.max != b.max) return false;
  }
  return true;
}

void TriggerGrid::Build(const uint32_t* ids, const Aabb* bounds, size_t count, float typicalQueryHalfSize) {
  if (!std::isfinite(typicalQueryHalfSize) || typicalQueryHalfSize < 0.0f) typicalQueryHalfSize = 0.0f;
  if (Unchanged(ids, bounds, count, typicalQueryHalfSize)) return;
  Clear();
  ids_.assign(ids, ids + count);
  bounds_.assign(bounds, bounds + count);
  requestedMargin_ = typicalQueryHalfSize;
  ChooseCellSize();
  margin_ = std::min(typicalQueryHalfSize, cellSize_);

  byLowZ_.resize(count);
  for (size_t k = 0; k < count; ++k) byLowZ_[k] = static_cast<uint32_t>(k);
  std::sort(byLowZ_.begin(), byLowZ_.end(), [this](uint32_t a, uint32_t b) { return bounds_[a].min.z < bounds_[b].min.z; });
  // A little more than the margin, so that rounding at the edge cannot lose a touching pair.
  const float grow = margin_ * 1.01f + cellSize_ * 1e-3f;

  // The cells of every item; items over the cell limit go to the large list instead.
  lowCell_.resize(count);
  highCell_.resize(count);
  bucketsBegin_.resize(count + 1);
  itemBuckets_.clear();
  size_t totalCells = 0;
  for (size_t k = 0; k < count; ++k) {
    lowCell_[k] = CellOf(bounds_[k].min.x - grow, bounds_[k].min.z - grow);
    highCell_[k] = CellOf(bounds_[k].max.x + grow, bounds_[k].max.z + grow);
    const long long cells = CellCount(lowCell_[k], highCell_[k]);
    if (cells > kMaxCellsPerItem) large_.push_back(static_cast<uint32_t>(k));
    else totalCells += static_cast<size_t>(cells);
  }
  bucketMask_ = NextPowerOfTwo(std::max<size_t>(64, totalCells * 2)) - 1;

  // Each item's distinct buckets: two of its cells may hash alike, and it must appear once.
  // bucketStamp_[b] names the last item entered in bucket b during this build.
  const size_t bucketCount = bucketMask_ + 1;
  if (bucketStamp_.size() < bucketCount) bucketStamp_.resize(bucketCount, 0);
  const uint64_t build = ++buildSerial_ << 32;
  for (size_t k = 0; k < count; ++k) {
    bucketsBegin_[k] = static_cast<uint32_t>(itemBuckets_.size());
    const Cell lo = lowCell_[k];
    const Cell hi = highCell_[k];
    if (CellCount(lo, hi) > kMaxCellsPerItem) continue;
    const uint64_t stamp = build | k;
    for (int z = lo.z; z <= hi.z; ++z)
      for (int x = lo.x; x <= hi.x; ++x) {
        const size_t bucket = BucketOf(x, z);
        if (bucketStamp_[bucket] == stamp) continue;
        bucketStamp_[bucket] = stamp;
        itemBuckets_.push_back(static_cast<uint32_t>(bucket));
      }
  }
  bucketsBegin_[count] = static_cast<uint32_t>(itemBuckets_.size());

  // Counting sort of the entries by bucket (items in index order within each bucket).
  bucketStart_.assign(bucketCount + 1, 0);
  for (uint32_t bucket : itemBuckets_) ++bucketStart_[bucket + 1];
  for (size_t b = 0; b < bucketCount; ++b) bucketStart_[b + 1] += bucketStart_[b];
  cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  entries_.resize(itemBuckets_.size());
  for (size_t k = 0; k < count; ++k)
    for (uint32_t i = bucketsBegin_[k]; i < bucketsBegin_[k + 1]; ++i)
      entries_[cursor_[itemBuckets_[i]]++] = static_cast<uint32_t>(k);
}

}  // namespace engine
