#include "crowd/TrackArea.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include <glm/geometric.hpp>

namespace {

// Segments turned further than this from +z (cosine of the angle) make the sideways clamp too
// coarse; such tracks use the general ribbon.
constexpr float kLeastForwardCosine = 0.2f;
// Depth step of the look-up table, world units.
constexpr float kCellDepth = 1.0f;

// The centre line as x by depth, one straight piece per depth cell.
struct ForwardLine {
  struct Cell {
    float x0;          // centre x at the cell's start
    float slope;       // dx / dz within the cell
    float roomFactor;  // sideways x per unit across the track: length / dz
  };
  std::vector<Cell> cells;
  float start = 0.0f;
  float end = 0.0f;
  float halfWidth = 0.0f;

  // Writes clamped[i] for points[i] and radius[i]. The line is read into locals first, so the
  // stores to `clamped` do not make the compiler read it again for every point.
  void ClampAll(std::span<const glm::vec2> points, std::span<const float> radius, std::span<glm::vec2> clamped) const {
    const Cell* table = cells.data();
    const int last = static_cast<int>(cells.size()) - 1;
    const float from = start, to = end, half = halfWidth;
    for (size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 point = points[i];
      const float allowed = std::max(half - radius[i], 0.0f);
      const float z = std::clamp(point.y, from - allowed, to + allowed);
      const float onLine = std::clamp(z, from, to);
      const int index = std::min(static_cast<int>((onLine - from) * (1.0f / kCellDepth)), last);
      const Cell& cell = table[index];
      const float centreX = cell.x0 + cell.slope * (onLine - (from + static_cast<float>(index) * kCellDepth));
      const float room = allowed * cell.roomFactor;
      clamped[i] = {std::clamp(point.x, centreX - room, centreX + room), z};
    }
  }
};

bool RunsForward(const std::vector<glm::vec3>& centre) {
  if (centre.size() < 2) return false;
  for (size_t i = 0; i + 1 < centre.size(); ++i) {
    const glm::vec2 step(centre[i + 1].x - centre[i].x, centre[i + 1].z - centre[i].z);
    const float length = glm::length(step);
    if (length <= 0.0f || step.y < kLeastForwardCosine * length) return false;
  }
  return true;
}

// The centre line's x at depth z (within the line's depth range); `segment` walks forward.
float CentreX(const std::vector<glm::vec3>& centre, float z, size_t& segment) {
  while (segment + 2 < centre.size() && centre[segment + 1].z < z) ++segment;
  const glm::vec3& a = centre[segment];
  const glm::vec3& b = centre[segment + 1];
  const float t = std::clamp((z - a.z) / (b.z - a.z), 0.0f, 1.0f);
  return a.x + (b.x - a.x) * t;
}

}  // namespace

engine::WalkableArea TrackWalkableArea(const std::vector<glm::vec3>& centre, float halfWidth) {
  if (!RunsForward(centre) || !(halfWidth > 0.0f) || !std::isfinite(halfWidth))
    return engine::WalkableArea::Ribbon(centre, halfWidth);
  auto line = std::make_shared<ForwardLine>();
  line->halfWidth = halfWidth;
  line->start = centre.front().z;
  line->end = centre.back().z;
  const int count = std::max(1, static_cast<int>(std::ceil((line->end - line->start) / kCellDepth)));
  line->cells.reserve(static_cast<size_t>(count));
  size_t segment = 0;
  for (int k = 0; k < count; ++k) {
    const float z0 = line->start + static_cast<float>(k) * kCellDepth;
    const float z1 = std::min(z0 + kCellDepth, line->end);
    const float x0 = CentreX(centre, z0, segment);
    size_t ahead = segment;
    const float x1 = CentreX(centre, z1, ahead);
    const float slope = z1 > z0 ? (x1 - x0) / (z1 - z0) : 0.0f;
    line->cells.push_back({x0, slope, std::sqrt(1.0f + slope * slope)});
  }
  return engine::WalkableArea::CustomMany(
      [line](std::span<const glm::vec2> points, std::span<const float> radius, std::span<glm::vec2> clamped) {
        line->ClampAll(points, radius, clamped);
      });
}
