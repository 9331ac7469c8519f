#pragma once
// Where navigation agents may stand, on the ground plane (x, z). An area keeps the centre of an
// agent of radius r at least r inside its edge, so the whole agent stays on it:
// - Everywhere: no limit (the default);
// - Rectangle: an axis-aligned box [min, max] in x and z;
// - Ribbon: a track given as a polyline of centre points (their y is ignored) and a half width;
//   it ends in half-discs around the first and last points;
// - Custom: a function that returns the clamped point (it is trusted to keep its own shape; a
//   non-finite answer is ignored), or one that clamps a whole array of points in one call (the
//   spacing solver clamps every agent in every pass, so one call per pass instead of one per
//   agent keeps the per-point work inline in the custom code).
// The factories check their input: a bad area (min above max, fewer than two points, a
// non-finite or non-positive half width, an empty function) comes back invalid with an error
// line, and NavigationSystem refuses to use it.
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class WalkableArea {
 public:
  enum class Kind { Everywhere, Rectangle, Ribbon, Custom };
  // The box of a Rectangle area.
  struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 middle{0.0f};  // (min + max) / 2

    // The corners of the box that the centre of a disc of `radius` stays in (a disc wider
    // than the box stays on the box's middle line).
    glm::vec2 Low(float radius) const { return glm::min(min + radius, middle); }
    glm::vec2 High(float radius) const { return glm::max(max - radius, middle); }
    glm::vec2 Clamp(glm::vec2 point, float radius) const { return glm::clamp(point, Low(radius), High(radius)); }
  };
  using ClampFunction = std::function<glm::vec2(glm::vec2 point, float radius)>;
  // Writes clamped[i] for points[i] and radius[i]; the three spans have the same length.
  using ClampManyFunction =
      std::function<void(std::span<const glm::vec2> points, std::span<const float> radius, std::span<glm::vec2> clamped)>;

  WalkableArea() = default;
  static WalkableArea Everywhere() { return WalkableArea(); }
  static WalkableArea Rectangle(glm::vec2 minXZ, glm::vec2 maxXZ);
  static WalkableArea Ribbon(std::vector<glm::vec3> centreLine, float halfWidth);
  static WalkableArea Custom(ClampFunction clamp);
  static WalkableArea CustomMany(ClampManyFunction clamp);

  Kind kind() const { return kind_; }
  bool valid() const { return valid_; }

  // The point of the area nearest to `point` that keeps a disc of `radius` inside it (the area's
  // middle when the disc is wider than the area); `point` itself when it already does.
  // `hint` carries the ribbon segment found last time for this agent (-1: unknown), which makes
  // the search walk a few segments instead of all of them; it must come from a nearby point
  // (the agent's previous step), after a jump pass -1. Where the track passes near itself, a
  // hinted agent stays with its own stretch of it. Cost: O(1) for boxes; for ribbons
  // O(segments walked from the hint), O(all segments) without one.
  // Boxes are clamped inline: the spacing solver clamps every agent in every pass.
  glm::vec2 Clamp(glm::vec2 point, float radius, int& hint) const {
    switch (kind_) {
      case Kind::Everywhere:
        return point;
      case Kind::Rectangle:
        return box_.Clamp(point, radius);
      default:
        return ClampOther(point, radius, hint);
    }
  }
  // Clamp for every point of `points` (in place), with radius[i] for points[i] (the spans have
  // the same length). Ribbons are searched without hints here (all segments): loops over
  // ribbon agents keep their hints with the per-point Clamp. Allocates nothing.
  void ClampAll(std::span<glm::vec2> points, std::span<const float> radius) const;
  // A Rectangle area's box: a loop that clamps many points can keep it at hand and skip the
  // kind test. Meaningless for other kinds.
  const Box& box() const { return box_; }

 private:
  // A custom area without its function yet, or an invalid one (reported) when there is none.
  static WalkableArea CustomKind(bool hasClamp);
  struct Nearest {
    glm::vec2 point;
    float distanceSquared;
  };
  Nearest NearestOnSegment(int segment, glm::vec2 point) const;
  int NearestSegmentFull(glm::vec2 point) const;
  int NearestSegmentFrom(int start, glm::vec2 point) const;
  glm::vec2 ClampToRibbon(glm::vec2 point, float radius, int& hint) const;
  glm::vec2 ClampOther(glm::vec2 point, float radius, int& hint) const;  // ribbons and custom areas

  Kind kind_ = Kind::Everywhere;
  bool valid_ = true;
  Box box_;
  std::vector<glm::vec2> line_;
  float halfWidth_ = 0.0f;
  ClampFunction custom_;
  ClampManyFunction customMany_;  // set instead of custom_ by CustomMany
};

}  // namespace engine
