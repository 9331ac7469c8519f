#pragma once
// Centripetal Catmull-Rom curves as cubic polynomials, one per span between two control points.
// Centripetal knots (spacing = sqrt of the chord length) keep the curve free of cusps and
// self-intersections inside a span, even where control points bunch up.
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

// One span: p(u) = ((a u + b) u + c) u + d for u in [0, 1]; p(0) and p(1) are control points.
struct CubicSegment {
  glm::vec3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};

  glm::vec3 Evaluate(float u) const { return ((a * u + b) * u + c) * u + d; }
  glm::vec3 Derivative(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
};

// Fills `out` with the spans through `points`: n - 1 spans for an open curve, n for a closed one
// (the last span returns to the first point). Open ends get mirrored phantom neighbours, so the
// curve leaves its first point heading for the second. Expects at least two points, all finite,
// no two consecutive ones (nor the last and first of a closed curve) equal. O(n).
void BuildCentripetalCatmullRom(std::span<const glm::vec3> points, bool closed,
                                std::vector<CubicSegment>& out);

// Length of span `segment` between parameters u0 and u1 by 3-point Gauss-Legendre quadrature;
// accurate for short parameter intervals (the path tables use 1/64 of a span or less).
float ArcLength(const CubicSegment& segment, float u0, float u1);

}  // namespace engine
