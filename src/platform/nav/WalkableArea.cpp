/*
 * Builds walkable areas and clamps points to the kinds the header does not handle inline. The
 * factories check their input first and set the kind last, so a rejected area is marked invalid
 * but keeps the default Everywhere kind, and clamping with it moves nothing. A ribbon clamp finds
 * the nearest centre-line segment, by a short walk when it has a usable hint, and pulls the point
 * towards that segment. A custom clamp calls the caller's function and keeps the old point when
 * the answer is not finite.
 */
#include "platform/nav/WalkableArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void ReportInvalid(const std::string& why) { Debug::LogError("WalkableArea: " + why + "; the area is not usable"); }
}  // namespace

WalkableArea WalkableArea::Rectangle(glm::vec2 minXZ, glm::vec2 maxXZ) {
  WalkableArea area;
  // Equal corners pass: such a box has no width on that axis and holds every centre at one
  // coordinate.
  if (!Finite(minXZ) || !Finite(maxXZ) || minXZ.x > maxXZ.x || minXZ.y > maxXZ.y) {
    ReportInvalid("rectangle corners must be finite with min <= max");
    area.valid_ = false;
    return area;
  }
  area.kind_ = Kind::Rectangle;
  // The middle caps the inset of both sides. For x from 0 to 10, radius 2 leaves 2 to 8; radius 7
  // would give 7 and 3, so both fall back to 5.
  area.box_ = {minXZ, maxXZ, (minXZ + maxXZ) * 0.5f};
  return area;
}

WalkableArea WalkableArea::Ribbon(std::vector<glm::vec3> centreLine, float halfWidth) {
  WalkableArea area;
  bool pointsFinite = true;
  // Only x and z are tested, because y is dropped when the line is stored.
  for (const glm::vec3& p : centreLine) pointsFinite = pointsFinite && std::isfinite(p.x) && std::isfinite(p.z);
  if (centreLine.size() < 2 || !pointsFinite || !std::isfinite(halfWidth) || halfWidth <= 0.0f) {
    ReportInvalid("a ribbon needs at least two finite centre points and a positive half width (got " +
                  std::to_string(centreLine.size()) + " points, half width " + std::to_string(halfWidth) + ")");
    area.valid_ = false;
    return area;
  }
  area.kind_ = Kind::Ribbon;
  area.halfWidth_ = halfWidth;
  area.line_.reserve(centreLine.size());
  for (const glm::vec3& p : centreLine) area.line_.emplace_back(p.x, p.z);
  return area;
}

WalkableArea WalkableArea::Custom(ClampFunction clamp) {
  WalkableArea area = CustomKind(static_cast<bool>(clamp));
  if (area.valid_) area.custom_ = std::move(clamp);
  return area;
}

WalkableArea WalkableArea::CustomMany(ClampManyFunction clamp) {
  WalkableArea area = CustomKind(static_cast<bool>(clamp));
  if (area.valid_) area.customMany_ = std::move(clamp);
  return area;
}

// Sets the Custom kind only when there is a function, so the clamps never reach an empty
// std::function, which would throw when called.
WalkableArea WalkableArea::CustomKind(bool hasClamp) {
  WalkableArea area;
  if (!hasClamp) {
    ReportInvalid("a custom area needs a clamp function");
    area.valid_ = false;
    return area;
  }
  area.kind_ = Kind::Custom;
  return area;
}

void WalkableArea::ClampAll(std::span<glm::vec2> points, std::span<const float> radius) const {
  const size_t count = points.size();
  switch (kind_) {
    case Kind::Everywhere:
      return;
    case Kind::Rectangle:
      for (size_t i = 0; i < count; ++i) points[i] = box_.Clamp(points[i], radius[i]);
      return;
    case Kind::Ribbon:
      for (size_t i = 0; i < count; ++i) {
        // A fresh -1 for each point forces the full search; a hint left by the previous point
        // would belong to another agent.
        int hint = -1;
        points[i] = ClampToRibbon(points[i], radius[i], hint);
      }
      return;
    case Kind::Custom:
      break;
  }
  if (!customMany_) {
    for (size_t i = 0; i < count; ++i) {
      const glm::vec2 clamped = custom_(points[i], radius[i]);
      if (Finite(clamped)) points[i] = clamped;
    }
    return;
  }
  // In portions whose answers stay in the first-level cache until they are taken.
  constexpr size_t kPortion = 256;
  // Answers go to a buffer of their own, so a non-finite one can be dropped with the input point
  // still intact. 600 points go out as portions of 256, 256 and 88.
  glm::vec2 answers[kPortion];
  for (size_t first = 0; first < count; first += kPortion) {
    const size_t size = std::min(kPortion, count - first);
    customMany_(points.subspan(first, size), radius.subspan(first, size), std::span<glm::vec2>(answers, size));
    for (size_t i = 0; i < size; ++i)
      if (Finite(answers[i])) points[first + i] = answers[i];
  }
}

glm::vec2 WalkableArea::ClampOther(glm::vec2 point, float radius, int& hint) const {
  switch (kind_) {
    case Kind::Ribbon:
      return ClampToRibbon(point, radius, hint);
    case Kind::Custom: {
      glm::vec2 clamped;
      // A single point goes to the array function as spans of length one.
      if (customMany_) customMany_(std::span<const glm::vec2>(&point, 1), std::span<const float>(&radius, 1), std::span<glm::vec2>(&clamped, 1));
      else clamped = custom_(point, radius);
      return Finite(clamped) ? clamped : point;
    }
    default:
      return point;
  }
}

WalkableArea::Nearest WalkableArea::NearestOnSegment(int segment, glm::vec2 point) const {
  const glm::vec2 a = line_[segment];
  const glm::vec2 ab = line_[segment + 1] - a;
  const float lengthSquared = glm::dot(ab, ab);
  // For a segment from (0, 0) to (10, 0) and the point (4, 3), t is 0.4, the nearest point (4, 0)
  // and the squared distance 9. A segment of no length takes t = 0, its start, instead of dividing
  // by zero.
  const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  const glm::vec2 nearest = a + ab * t;
  const glm::vec2 d = point - nearest;
  return {nearest, glm::dot(d, d)};
}

int WalkableArea::NearestSegmentFull(glm::vec2 point) const {
  int best = 0;
  float bestDistance = NearestOnSegment(0, point).distanceSquared;
  for (int s = 1; s + 1 < static_cast<int>(line_.size()); ++s) {
    const float d = NearestOnSegment(s, point).distanceSquared;
    // On a tie the earlier segment stays.
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  return best;
}

// `start` must be a valid segment index; ClampToRibbon checks the hint before calling.
int WalkableArea::NearestSegmentFrom(int start, glm::vec2 point) const {
  // Agents move little between steps, so the nearest segment is the hint or one a few steps
  // along the line: walk downhill from the hint.
  const int segments = static_cast<int>(line_.size()) - 1;
  int best = start;
  float bestDistance = NearestOnSegment(best, point).distanceSquared;
  for (int direction : {1, -1}) {
    for (int s = best + direction; s >= 0 && s < segments; s += direction) {
      const float d = NearestOnSegment(s, point).distanceSquared;
      // Equal distances do not stop the walk: two segments tie when their shared corner is the
      // nearest point of both, and the closer one may lie beyond.
      if (d > bestDistance) break;
      bestDistance = d;
      best = s;
    }
  }
  return best;
}

glm::vec2 WalkableArea::ClampToRibbon(glm::vec2 point, float radius, int& hint) const {
  const int segments = static_cast<int>(line_.size()) - 1;
  const int segment = (hint >= 0 && hint < segments) ? NearestSegmentFrom(hint, point) : NearestSegmentFull(point);
  // Stored even when the point needs no move, so the next call starts from the current segment.
  hint = segment;
  const Nearest nearest = NearestOnSegment(segment, point);
  // A disc wider than the ribbon gets 0 and is put on the centre line itself.
  const float allowed = std::max(halfWidth_ - radius, 0.0f);
  if (nearest.distanceSquared <= allowed * allowed) return point;
  const float distance = std::sqrt(nearest.distanceSquared);
  // With half width 5 and radius 1, `allowed` is 4, so a point 8 away is scaled by 0.5 to 4 away.
  // The early return above leaves only distances greater than 0 here.
  return nearest.point + (point - nearest.point) * (allowed / distance);
}

}  // namespace engine
