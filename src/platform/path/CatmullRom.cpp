#include "platform/path/CatmullRom.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Knot spacing of the centripetal parameterisation.
float KnotInterval(const glm::vec3& from, const glm::vec3& to) {
  return std::sqrt(glm::length(to - from));
}

// Tangent at p1 (scaled to the span p1 -> p2) of the non-uniform Catmull-Rom curve whose knots
// around p1 are spaced dt0 (p0 -> p1) and dt1 (p1 -> p2).
glm::vec3 Tangent(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float dt0,
                  float dt1, float spanInterval) {
  const glm::vec3 slope = (p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1;
  return slope * spanInterval;
}

CubicSegment Hermite(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& m1,
                     const glm::vec3& m2) {
  CubicSegment s;
  s.a = 2.0f * p1 - 2.0f * p2 + m1 + m2;
  s.b = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
  s.c = m1;
  s.d = p1;
  return s;
}

}  // namespace

void BuildCentripetalCatmullRom(std::span<const glm::vec3> points, bool closed,
                                std::vector<CubicSegment>& out) {
  out.clear();
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  // Neighbour lookup: wraps on a closed curve, mirrors across the ends of an open one.
  auto at = [&](int i) -> glm::vec3 {
    if (closed) return points[static_cast<size_t>(((i % n) + n) % n)];
    if (i < 0) return 2.0f * points[0] - points[1];
    if (i >= n) return 2.0f * points[static_cast<size_t>(n - 1)] - points[static_cast<size_t>(n - 2)];
    return points[static_cast<size_t>(i)];
  };
  const int spans = closed ? n : n - 1;
  out.reserve(static_cast<size_t>(spans));
  for (int i = 0; i < spans; ++i) {
    const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const float dt0 = KnotInterval(p0, p1);
    const float dt1 = KnotInterval(p1, p2);
    const float dt2 = KnotInterval(p2, p3);
    const glm::vec3 m1 = Tangent(p0, p1, p2, dt0, dt1, dt1);
    const glm::vec3 m2 = Tangent(p1, p2, p3, dt1, dt2, dt1);
    out.push_back(Hermite(p1, p2, m1, m2));
  }
}

float ArcLength(const CubicSegment& segment, float u0, float u1) {
  // Nodes and weights of 3-point Gauss-Legendre on [-1, 1].
  constexpr float kNode = 0.7745966692f;  // sqrt(3/5)
  constexpr float kOuterWeight = 5.0f / 9.0f;
  constexpr float kCentreWeight = 8.0f / 9.0f;
  const float half = 0.5f * (u1 - u0);
  const float mid = 0.5f * (u1 + u0);
  const float speed = kOuterWeight * glm::length(segment.Derivative(mid - half * kNode)) +
                      kCentreWeight * glm::length(segment.Derivative(mid)) +
                      kOuterWeight * glm::length(segment.Derivative(mid + half * kNode));
  return speed * half;
}

}  // namespace engine
