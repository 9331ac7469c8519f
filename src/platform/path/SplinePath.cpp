#include "platform/path/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Control points closer than this are the same point: a span between them has no direction.
constexpr float kDuplicateDistance = 1e-4f;
// Measuring steps per span when the length table is built.
constexpr int kMeasureStepsPerSpan = 64;
// Spacing of the distance samples, the least any span gets, and the total that very long paths
// are thinned to (beyond that only the per-span minimum adds more).
constexpr float kSampleSpacing = 0.25f;
constexpr int kMinSamplesPerSpan = 16;
constexpr float kMaxSamples = 1 << 18;

bool IsFinite(const glm::vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) <= kDuplicateDistance * kDuplicateDistance;
}

std::string Describe(const glm::vec3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

// +z onto `forward`, +y as near to up as it can be; on a vertical stretch +x stays right.
glm::quat LookRotation(const glm::vec3& forward) {
  glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
  const float rightLength = glm::length(right);
  right = rightLength > 1e-5f ? right / rightLength : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 up = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

}  // namespace

SplinePath::SplinePath(std::span<const glm::vec3> points, bool closed) { Build(points, closed); }

void SplinePath::Reset(bool closed) {
  closed_ = closed;
  length_ = 0.0f;
  anchor_ = glm::vec3(0.0f);
  controlPoints_.clear();
  segments_.clear();
  spans_.clear();
  samples_.clear();
  samplePoints_.clear();
  sampleDistances_.clear();
  nearest_.Build({});
}

void SplinePath::Build(std::span<const glm::vec3> points, bool closed) {
  // Sorted out into a fresh list first: `points` may be this path's own ControlPoints().
  std::vector<glm::vec3> kept;
  kept.reserve(points.size());
  int nonFinite = 0, firstNonFinite = -1;
  int duplicates = 0, firstDuplicate = -1;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec3& p = points[i];
    if (!IsFinite(p)) {
      if (nonFinite++ == 0) firstNonFinite = static_cast<int>(i);
    } else if (!kept.empty() && SamePoint(kept.back(), p)) {
      if (duplicates++ == 0) firstDuplicate = static_cast<int>(i);
    } else {
      kept.push_back(p);
    }
  }
  // A closed path that repeats its first point at the end would get a span of length 0.
  if (closed && kept.size() > 2 && SamePoint(kept.back(), kept.front())) {
    kept.pop_back();
    if (duplicates++ == 0) firstDuplicate = static_cast<int>(points.size()) - 1;
  }
  Reset(closed);
  controlPoints_ = std::move(kept);

  if (nonFinite > 0)
    Debug::LogError("SplinePath: skipped " + std::to_string(nonFinite) +
                    " control point(s) that are not finite (first at index " +
                    std::to_string(firstNonFinite) + ")");
  if (duplicates > 0)
    Debug::LogError("SplinePath: skipped " + std::to_string(duplicates) +
                    " control point(s) repeating the point before them (first at index " +
                    std::to_string(firstDuplicate) + ")");

  if (!controlPoints_.empty()) anchor_ = controlPoints_.front();
  if (controlPoints_.size() < 2) {
    Debug::LogError("SplinePath: needs at least two distinct control points, got " +
                    std::to_string(controlPoints_.size()) + "; the path stays at " +
                    Describe(anchor_));
    return;
  }
  BuildCentripetalCatmullRom(controlPoints_, closed, segments_);
  Measure();
}

void SplinePath::Measure() {
  const int spanCount = static_cast<int>(segments_.size());
  // Lengths of the measuring steps of every span (kMeasureStepsPerSpan each).
  std::vector<double> stepLengths(static_cast<size_t>(spanCount) * kMeasureStepsPerSpan);
  double total = 0.0;
  for (int span = 0; span < spanCount; ++span) {
    for (int step = 0; step < kMeasureStepsPerSpan; ++step) {
      const float u0 = static_cast<float>(step) / kMeasureStepsPerSpan;
      const double length =
          ArcLength(segments_[static_cast<size_t>(span)], u0, u0 + 1.0f / kMeasureStepsPerSpan);
      stepLengths[static_cast<size_t>(span * kMeasureStepsPerSpan + step)] = length;
      total += length;
    }
  }
  length_ = static_cast<float>(total);
  if (!(length_ > 0.0f) || !std::isfinite(length_)) {
    Debug::LogError("SplinePath: the curve cannot be measured (coordinates too large); the path "
                    "stays at " + Describe(anchor_));
    segments_.clear();
    length_ = 0.0f;
    return;
  }

  // Very long paths get sparser samples so that the table stays within kMaxSamples.
  const float spacing = std::max(kSampleSpacing, length_ / kMaxSamples);
  spans_.resize(static_cast<size_t>(spanCount));
  double startDistance = 0.0;
  for (int span = 0; span < spanCount; ++span) {
    spans_[static_cast<size_t>(span)].startDistance = static_cast<float>(startDistance);
    MeasureSpan(span, spacing, stepLengths);
    for (int step = 0; step < kMeasureStepsPerSpan; ++step)
      startDistance += stepLengths[static_cast<size_t>(span * kMeasureStepsPerSpan + step)];
  }
  nearest_.Build(samplePoints_);
}

// Appends the samples of one span: evenly spaced along its length, each found from the
// measuring step it falls in.
void SplinePath::MeasureSpan(int span, float spacing, const std::vector<double>& stepLengths) {
  const CubicSegment& segment = segments_[static_cast<size_t>(span)];
  const double* steps = &stepLengths[static_cast<size_t>(span * kMeasureStepsPerSpan)];
  double spanLength = 0.0;
  for (int step = 0; step < kMeasureStepsPerSpan; ++step) spanLength += steps[step];

  const int sampleCount =
      std::max(kMinSamplesPerSpan, static_cast<int>(std::ceil(spanLength / spacing)));
  SpanTable& table = spans_[static_cast<size_t>(span)];
  table.spacing = static_cast<float>(spanLength / sampleCount);
  table.inverseSpacing = table.spacing > 0.0f ? 1.0f / table.spacing : 0.0f;
  table.firstSample = static_cast<int>(samples_.size());
  table.sampleCount = sampleCount;

  int step = 0;
  double lengthBeforeStep = 0.0;
  for (int i = 0; i <= sampleCount; ++i) {
    const double target = spanLength * i / sampleCount;
    while (step + 1 < kMeasureStepsPerSpan && lengthBeforeStep + steps[step] < target)
      lengthBeforeStep += steps[step++];
    const float u0 = static_cast<float>(step) / kMeasureStepsPerSpan;
    const float u1 = static_cast<float>(step + 1) / kMeasureStepsPerSpan;
    const float u = i == sampleCount ? 1.0f
                                     : ParameterInStep(span, static_cast<float>(target - lengthBeforeStep),
                                                       u0, u1, static_cast<float>(steps[step]));
    const float speed = glm::length(segment.Derivative(u));
    samples_.push_back({u, speed > 0.0f ? 1.0f / speed : 0.0f});
    samplePoints_.push_back(segment.Evaluate(u));
    sampleDistances_.push_back(table.startDistance + static_cast<float>(target));
  }
}

// Parameter u in [u0, u1] of `span` at which the length measured from u0 is `targetLength`;
// `stepLength` is the whole length from u0 to u1. A linear guess refined by two Newton steps.
float SplinePath::ParameterInStep(int span, float targetLength, float u0, float u1,
                                  float stepLength) const {
  const CubicSegment& s = segments_[static_cast<size_t>(span)];
  float u = stepLength > 0.0f ? u0 + (u1 - u0) * std::clamp(targetLength / stepLength, 0.0f, 1.0f)
                              : u0;
  for (int iteration = 0; iteration < 2; ++iteration) {
    const float speed = glm::length(s.Derivative(u));
    if (!(speed > 0.0f)) break;
    u = std::clamp(u - (ArcLength(s, u0, u) - targetLength) / speed, u0, u1);
  }
  return u;
}

SplinePath::Location SplinePath::Locate(float distanceOnPath) const {
  // Last span starting at or before the distance.
  const auto after = std::upper_bound(
      spans_.begin() + 1, spans_.end(), distanceOnPath,
      [](float distance, const SpanTable& span) { return distance < span.startDistance; });
  const int spanIndex = static_cast<int>(after - spans_.begin()) - 1;
  const SpanTable& span = spans_[static_cast<size_t>(spanIndex)];

  const float f = (distanceOnPath - span.startDistance) * span.inverseSpacing;
  const int i = std::clamp(static_cast<int>(f), 0, span.sampleCount - 1);
  const float t = std::clamp(f - static_cast<float>(i), 0.0f, 1.0f);
  // Cubic Hermite between the two samples, using how fast u changes with length at each: far
  // more exact than a straight line where the curve's speed varies along a span.
  const Sample& a = samples_[static_cast<size_t>(span.firstSample + i)];
  const Sample& b = samples_[static_cast<size_t>(span.firstSample + i + 1)];
  const float t2 = t * t, t3 = t2 * t;
  const float u = (2.0f * t3 - 3.0f * t2 + 1.0f) * a.u + (t3 - 2.0f * t2 + t) * span.spacing * a.slope +
                  (-2.0f * t3 + 3.0f * t2) * b.u + (t3 - t2) * span.spacing * b.slope;
  return {spanIndex, std::clamp(u, a.u, b.u)};
}

glm::vec3 SplinePath::PointAtDistance(float distance, EndOfPathInstruction end) const {
  if (IsDegenerate()) return anchor_;
  const Location at = Locate(DistanceOnPath(distance, length_, end));
  return segments_[static_cast<size_t>(at.span)].Evaluate(at.u);
}

glm::vec3 SplinePath::DirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (IsDegenerate()) return {0.0f, 0.0f, 1.0f};
  const Location at = Locate(DistanceOnPath(distance, length_, end));
  const CubicSegment& s = segments_[static_cast<size_t>(at.span)];
  const glm::vec3 tangent = s.Derivative(at.u);
  const float speed = glm::length(tangent);
  if (speed > 1e-6f) return tangent / speed;
  // A standstill inside a span: its chord still says which way the path goes.
  const glm::vec3 chord = s.Evaluate(1.0f) - s.Evaluate(0.0f);
  const float chordLength = glm::length(chord);
  return chordLength > 0.0f ? chord / chordLength : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::quat SplinePath::RotationAtDistance(float distance, EndOfPathInstruction end) const {
  return LookRotation(DirectionAtDistance(distance, end));
}

float SplinePath::ClosestDistance(const glm::vec3& point) const {
  if (IsDegenerate()) return 0.0f;
  if (!IsFinite(point)) {
    Debug::LogError("SplinePath::ClosestDistance: the point " + Describe(point) +
                    " is not finite; answering 0");
    return 0.0f;
  }
  const PolylineNearest::Hit hit = nearest_.Nearest(point);
  const float from = sampleDistances_[static_cast<size_t>(hit.piece)];
  const float to = sampleDistances_[static_cast<size_t>(hit.piece) + 1];
  return std::clamp(from + (to - from) * hit.along, 0.0f, length_);
}

}  // namespace engine
