#include "platform/nav/SpatialHashGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpatialHashGrid::Build(const glm::vec2* points, int count, float cellSize) {
  count_ = std::max(count, 0);
  cellSize_ = cellSize > 0.0f ? cellSize : 1.0f;
  inverseCell_ = 1.0f / cellSize_;

  uint32_t buckets = 64;
  while (buckets < static_cast<uint32_t>(count_) * 2u) buckets <<= 1;
  mask_ = buckets - 1;
  if (bucketStart_.size() < buckets + 1) bucketStart_.resize(buckets + 1);
  if (sorted_.size() < static_cast<size_t>(count_)) {
    sorted_.resize(count_);
    sortedPoints_.resize(count_);
    sortedBucket_.resize(count_);
    pointBucket_.resize(count_);
    pointCell_.resize(count_);
  }

  // Rows as wide as the points' extent (plus the neighbourhood's margin), so that cells of one
  // row never share a bucket; rows fold over only after buckets / rowStride of them. The
  // stride keeps the three runs of a query apart: 3 <= stride <= (buckets - 3) / 2.
  int32_t lowX = 0, highX = 0, lowZ = 0;
  for (int i = 0; i < count_; ++i) {
    const int32_t cx = CellOf(points[i].x), cz = CellOf(points[i].y);
    pointCell_[i] = {cx, cz};
    if (i == 0 || cx < lowX) lowX = cx;
    if (i == 0 || cx > highX) highX = cx;
    if (i == 0 || cz < lowZ) lowZ = cz;
  }
  originX_ = lowX;
  originZ_ = lowZ;
  const uint32_t width = static_cast<uint32_t>(highX - lowX) + 3u;
  rowStride_ = std::clamp(width, 3u, (buckets - 3u) / 2u);

  std::fill(bucketStart_.begin(), bucketStart_.begin() + buckets + 1, 0);
  for (int i = 0; i < count_; ++i) {
    const uint32_t b = Bucket(pointCell_[i].x, pointCell_[i].y);
    pointBucket_[i] = b;
    ++bucketStart_[b + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  // Fill from the back of each bucket so that, within a bucket, points keep their index order.
  for (int i = count_ - 1; i >= 0; --i) sorted_[--bucketStart_[pointBucket_[i] + 1]] = i;
  // bucketStart_[b + 1] now holds the start of bucket b; shift back by one slot.
  for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b] = bucketStart_[b + 1];
  bucketStart_[buckets] = count_;
  for (int s = 0; s < count_; ++s) {
    sortedPoints_[s] = points[sorted_[s]];
    sortedBucket_[s] = pointBucket_[sorted_[s]];
  }
}

}  // namespace engine
