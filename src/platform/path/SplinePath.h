#pragma once
// A smooth path through control points (centripetal Catmull-Rom), measured once when it is built
// so that a query by distance is a short table lookup and the closest-distance query a bounded
// tree walk.
//
// Distances are measured along the curve from the first control point, in the units of the
// control points. Orientation follows
// the engine's convention: +z is forward and +y is up, so RotationAtDistance turns +z onto the
// path's direction.
//
// Bad control points never make an unusable path: non-finite points and consecutive duplicates
// are skipped with an error in the log; with fewer than two distinct points left the path has
// length 0 and stays at the one point that remains (or at the origin).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "platform/path/CatmullRom.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/path/PolylineNearest.h"

namespace engine {

class SplinePath {
 public:
  // An empty path: length 0, at the origin.
  SplinePath() = default;
  // Same as Build.
  explicit SplinePath(std::span<const glm::vec3> points, bool closed = false);

  // (Re)builds the path through `points`; a closed path runs from the last point back to the
  // first. Measures every span into a table of evenly spaced samples (about one every 0.25
  // units, at least 16 per span, about 262144 at most in all) and builds the nearest-point tree
  // over them (about 60 bytes a sample: some 100 KB for a 400-unit track). O(samples);
  // allocates. Logs an error for every kind of bad input it had to skip.
  void Build(std::span<const glm::vec3> points, bool closed = false);

  // Total length along the curve. O(1).
  float Length() const { return length_; }
  bool IsClosed() const { return closed_; }
  // True when fewer than two distinct points were usable; the path then has length 0.
  bool IsDegenerate() const { return segments_.empty(); }
  // The control points the curve actually runs through, after skipping bad ones.
  std::span<const glm::vec3> ControlPoints() const { return controlPoints_; }

  // Point at `distance` along the path, the distance first mapped onto [0, Length()] by
  // `end` (see EndOfPathInstruction). A binary search over the spans (O(log n), five steps for
  // 20 points), one table lookup and one cubic evaluation; no allocation.
  glm::vec3 PointAtDistance(float distance,
                            EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  // Unit tangent at `distance` in the path's forward sense (not flipped on the way back under
  // Reverse). Costs what PointAtDistance costs. A degenerate path answers +z.
  glm::vec3 DirectionAtDistance(float distance,
                                EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  // Rotation that turns +z onto DirectionAtDistance and keeps +y as close to up as it can (on a
  // vertical stretch +x stays the right-hand side). DirectionAtDistance plus a quaternion build.
  glm::quat RotationAtDistance(float distance,
                               EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  // Distance along the path, in [0, Length()], of the point of the path closest to `point`.
  // A bounding-box tree walk over the samples (well under a microsecond on a 400-unit track);
  // exact to well under a hundredth of a unit for smooth paths. No allocation. A non-finite point logs an error and answers 0.
  float ClosestDistance(const glm::vec3& point) const;

 private:
  // Where a distance falls: span index and the span's own parameter u in [0, 1].
  struct Location {
    int span;
    float u;
  };
  // The distance table of one span: sampleCount + 1 samples evenly spaced along its length.
  struct SpanTable {
    float startDistance;
    float spacing;
    float inverseSpacing;
    int firstSample;
    int sampleCount;
  };
  // One distance sample: the span parameter there and how fast it changes per unit of length.
  struct Sample {
    float u;
    float slope;
  };

  void Reset(bool closed);
  void Measure();
  void MeasureSpan(int span, float spacing, const std::vector<double>& stepLengths);
  float ParameterInStep(int span, float targetLength, float u0, float u1, float stepLength) const;
  Location Locate(float distanceOnPath) const;

  bool closed_ = false;
  float length_ = 0.0f;
  glm::vec3 anchor_{0.0f};  // where a degenerate path stays
  std::vector<glm::vec3> controlPoints_;
  std::vector<CubicSegment> segments_;
  std::vector<SpanTable> spans_;
  std::vector<Sample> samples_;
  // Position and distance of every sample, for the nearest-point tree and its answers.
  std::vector<glm::vec3> samplePoints_;
  std::vector<float> sampleDistances_;
  PolylineNearest nearest_;
};

}  // namespace engine
