#include "platform/physics/Overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::Box;
using engine::Capsule;
using engine::Sphere;
using engine::WorldShape;

glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

WorldShape SphereAt(glm::vec3 c, float r) {
  WorldShape s;
  s.kind = engine::ShapeKind::Sphere;
  s.center = c;
  s.radius = r;
  return s;
}

WorldShape BoxAt(glm::vec3 c, glm::vec3 half, glm::quat q = glm::quat(1, 0, 0, 0)) {
  WorldShape s;
  s.kind = engine::ShapeKind::Box;
  s.center = c;
  s.halfExtents = half;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 unit(0.0f);
    unit[i] = 1.0f;
    s.axis[i] = q * unit;
  }
  return s;
}

// A capsule from p0 to p1 (the segment between the cap centres).
WorldShape CapsuleBetween(glm::vec3 p0, glm::vec3 p1, float r) {
  WorldShape s;
  s.kind = engine::ShapeKind::Capsule;
  s.center = 0.5f * (p0 + p1);
  const float length = glm::length(p1 - p0);
  s.axis[0] = length > 0.0f ? (p1 - p0) / length : glm::vec3(0, 1, 0);
  s.halfExtents = glm::vec3(0.5f * length, 0, 0);
  s.radius = r;
  return s;
}

struct OverlapCase {
  std::string name;
  WorldShape a;
  WorldShape b;
  bool overlaps;
};

// Each case sits close to the boundary, on one side or the other, so that a test that is
// merely approximate (bounds instead of shapes, a missing axis, a sign slip) gets it wrong.
std::vector<OverlapCase> Cases() {
  const glm::quat turned45y = Turn(45, {0, 1, 0});
  // A cube turned so that one of its edges faces another cube's edge: the two are apart only
  // along the cross product of those edges, not along any face normal.
  const glm::quat edgeOn = Turn(45, {1, 0, 0}) * Turn(45, {0, 0, 1});
  return {
      {"spheres touching", SphereAt({0, 0, 0}, 1), SphereAt({2, 0, 0}, 1), true},
      {"spheres apart", SphereAt({0, 0, 0}, 1), SphereAt({2.01f, 0, 0}, 1), false},
      {"sphere inside sphere", SphereAt({0, 0, 0}, 3), SphereAt({0.5f, 0, 0}, 0.1f), true},

      {"sphere on box face", SphereAt({1.5f, 0, 0}, 0.5f), BoxAt({0, 0, 0}, {1, 1, 1}), true},
      {"sphere off box face", SphereAt({1.51f, 0, 0}, 0.5f), BoxAt({0, 0, 0}, {1, 1, 1}), false},
      // Near the corner the bounds overlap but the corner is sqrt(0.5) away.
      {"sphere near box corner, apart", SphereAt({1.5f, 1.5f, 0}, 0.65f), BoxAt({0, 0, 0}, {1, 1, 1}), false},
      {"sphere near box corner, touching", SphereAt({1.5f, 1.5f, 0}, 0.75f), BoxAt({0, 0, 0}, {1, 1, 1}), true},
      {"sphere centre inside box", SphereAt({0.2f, 0.1f, 0}, 0.01f), BoxAt({0, 0, 0}, {1, 1, 1}), true},
      // A box turned 45 degrees: its corner reaches sqrt(2) along x.
      {"sphere near turned box corner, touching", SphereAt({1.9f, 0, 0}, 0.5f), BoxAt({0, 0, 0}, {1, 1, 1}, turned45y), true},
      {"sphere beside turned box, apart", SphereAt({1.0f, 0, 1.0f}, 0.25f), BoxAt({0, 0, 0}, {1, 1, 1}, turned45y), false},
      {"sphere in a flat box", SphereAt({0, 0.05f, 0}, 0.1f), BoxAt({0, 0, 0}, {2, 0, 2}), true},

      {"sphere beside capsule body", SphereAt({1.5f, 0.5f, 0}, 0.5f), CapsuleBetween({0, -1, 0}, {0, 1, 0}, 1), true},
      {"sphere beside capsule body, apart", SphereAt({1.6f, 0.5f, 0}, 0.5f), CapsuleBetween({0, -1, 0}, {0, 1, 0}, 1), false},
      {"sphere above capsule cap", SphereAt({0, 2.9f, 0}, 1), CapsuleBetween({0, -1, 0}, {0, 1, 0}, 1), true},
      {"sphere above capsule cap, apart", SphereAt({0, 3.1f, 0}, 1), CapsuleBetween({0, -1, 0}, {0, 1, 0}, 1), false},
      // Beyond the end of the segment, off its axis: only the round cap decides.
      {"sphere by the cap rim, apart", SphereAt({1.2f, 2.2f, 0}, 0.5f), CapsuleBetween({0, -1, 0}, {0, 1, 0}, 1), false},

      {"boxes sharing a face", BoxAt({0, 0, 0}, {1, 1, 1}), BoxAt({2, 0, 0}, {1, 1, 1}), true},
      {"boxes apart", BoxAt({0, 0, 0}, {1, 1, 1}), BoxAt({2.01f, 0, 0}, {1, 1, 1}), false},
      {"turned box corner into box", BoxAt({0, 0, 0}, {1, 1, 1}), BoxAt({2.3f, 0, 0}, {1, 1, 1}, turned45y), true},
      {"turned box corner short of box", BoxAt({0, 0, 0}, {1, 1, 1}), BoxAt({2.5f, 0, 0}, {1, 1, 1}, turned45y), false},
      {"box edge against box edge, apart", BoxAt({0, 0, 0}, {1, 1, 1}), BoxAt({0.02f, -2.31f, -2.29f}, {1, 1, 1}, edgeOn), false},
      {"box edge against box edge, crossing", BoxAt({0, 0, 0}, {1, 1, 1}), BoxAt({0, -1.9f, -1.9f}, {1, 1, 1}, edgeOn), true},
      {"box inside box", BoxAt({0, 0, 0}, {5, 5, 5}), BoxAt({1, 1, 1}, {0.1f, 0.1f, 0.1f}, edgeOn), true},

      {"capsule through box", BoxAt({0, 0, 0}, {1, 1, 1}), CapsuleBetween({-3, 0, 0}, {3, 0, 0}, 0.1f), true},
      {"capsule along box face", BoxAt({0, 0, 0}, {1, 1, 1}), CapsuleBetween({-3, 1.19f, 0}, {3, 1.19f, 0}, 0.2f), true},
      {"capsule along box face, apart", BoxAt({0, 0, 0}, {1, 1, 1}), CapsuleBetween({-3, 1.25f, 0}, {3, 1.25f, 0}, 0.2f), false},
      // The segment passes the box's vertical edge diagonally, 0.354 away: its ends are far off.
      {"capsule across box edge", BoxAt({0, 0, 0}, {1, 1, 1}), CapsuleBetween({3, 0, -0.5f}, {-0.5f, 0, 3}, 0.36f), true},
      {"capsule across box edge, apart", BoxAt({0, 0, 0}, {1, 1, 1}), CapsuleBetween({3, 0, -0.5f}, {-0.5f, 0, 3}, 0.34f), false},
      {"capsule end at turned box", BoxAt({0, 0, 0}, {1, 1, 1}, turned45y), CapsuleBetween({1.5f, 0, 0}, {4, 0, 0}, 0.1f), true},
      {"capsule shrunk to a point", BoxAt({0, 0, 0}, {1, 1, 1}), CapsuleBetween({1.2f, 0, 0}, {1.2f, 0, 0}, 0.25f), true},

      {"parallel capsules touching", CapsuleBetween({0, 0, 0}, {0, 2, 0}, 0.5f), CapsuleBetween({1, -1, 0}, {1, 1, 0}, 0.5f), true},
      {"parallel capsules apart", CapsuleBetween({0, 0, 0}, {0, 2, 0}, 0.5f), CapsuleBetween({1.01f, -1, 0}, {1.01f, 1, 0}, 0.5f), false},
      {"crossed capsules touching", CapsuleBetween({-2, 0, 0}, {2, 0, 0}, 0.3f), CapsuleBetween({0, 0.5f, -2}, {0, 0.5f, 2}, 0.2f), true},
      {"crossed capsules apart", CapsuleBetween({-2, 0, 0}, {2, 0, 0}, 0.3f), CapsuleBetween({0, 0.6f, -2}, {0, 0.6f, 2}, 0.2f), false},
      {"capsules end to end, apart", CapsuleBetween({0, 0, 0}, {0, 2, 0}, 0.5f), CapsuleBetween({0, 3.1f, 0}, {0, 5, 0}, 0.5f), false},
  };
}

TEST(PhysicsOverlap, CasesNearTheBoundaryInBothOrders) {
  for (const OverlapCase& c : Cases()) {
    EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlaps) << c.name;
    EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlaps) << c.name << " (swapped)";
  }
}

// --- Randomised comparisons with plain references -----------------------------------------

struct Rng {
  std::mt19937 engine{20240611u};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
  glm::vec3 Point(float extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)}; }
  glm::quat Rotation() {
    return glm::normalize(glm::quat(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)));
  }
  Box RandomBox() {
    const WorldShape s = BoxAt(Point(1.0f), {Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f)}, Rotation());
    return s.AsBox();
  }
};

// Distance from a point to a segment, sampled along the other segment densely.
float SampledSegmentSegmentDistance(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
  float best = 1e30f;
  for (int k = 0; k <= 4000; ++k) {
    const glm::vec3 p = glm::mix(p0, p1, k / 4000.0f);
    best = std::min(best, glm::length(p - engine::ClosestPointOnSegment(p, q0, q1)));
  }
  return best;
}

float SampledSegmentBoxDistance(glm::vec3 p0, glm::vec3 p1, const Box& box) {
  float best = 1e30f;
  for (int k = 0; k <= 4000; ++k)
    best = std::min(best, std::sqrt(engine::PointBoxDistanceSquared(glm::mix(p0, p1, k / 4000.0f), box)));
  return best;
}

TEST(PhysicsOverlap, SegmentDistancesMatchDenseSampling) {
  Rng rng;
  for (int trial = 0; trial < 300; ++trial) {
    const glm::vec3 p0 = rng.Point(3), p1 = rng.Point(3), q0 = rng.Point(3), q1 = rng.Point(3);
    const float exact = std::sqrt(engine::SegmentSegmentDistanceSquared(p0, p1, q0, q1));
    const float sampled = SampledSegmentSegmentDistance(p0, p1, q0, q1);
    // Sampling can only overestimate, and by at most half a sample step.
    EXPECT_LE(exact, sampled + 1e-4f) << "trial " << trial;
    EXPECT_NEAR(exact, sampled, 3e-3f) << "trial " << trial;

    const Box box = rng.RandomBox();
    const float exactBox = std::sqrt(engine::SegmentBoxDistanceSquared(p0, p1, box));
    const float sampledBox = SampledSegmentBoxDistance(p0, p1, box);
    EXPECT_LE(exactBox, sampledBox + 1e-4f) << "trial " << trial;
    EXPECT_NEAR(exactBox, sampledBox, 3e-3f) << "trial " << trial;
  }
}

TEST(PhysicsOverlap, ParallelAndDegenerateSegments) {
  // Parallel, overlapping in extent: distance is the offset between the lines.
  EXPECT_NEAR(std::sqrt(engine::SegmentSegmentDistanceSquared({0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {3, 2, 0})), 2.0f, 1e-5f);
  // Parallel, end to end.
  EXPECT_NEAR(std::sqrt(engine::SegmentSegmentDistanceSquared({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0})), 2.0f, 1e-5f);
  // Both points.
  EXPECT_NEAR(std::sqrt(engine::SegmentSegmentDistanceSquared({0, 0, 0}, {0, 0, 0}, {0, 3, 4}, {0, 3, 4})), 5.0f, 1e-5f);
  // A point against a box, as a segment of zero length.
  const Box unit = BoxAt({0, 0, 0}, {1, 1, 1}).AsBox();
  EXPECT_NEAR(engine::SegmentBoxDistanceSquared({2, 2, 0}, {2, 2, 0}, unit), 2.0f, 1e-5f);
}

// The separating-axis theorem evaluated by projecting the eight corners of each box onto each
// of the 15 axes: a different computation from the closed form in Overlap(Box, Box).
bool BoxesOverlapByCorners(const Box& a, const Box& b) {
  auto corners = [](const Box& box) {
    std::vector<glm::vec3> out;
    for (int s = 0; s < 8; ++s)
      out.push_back(box.center + box.axis[0] * box.halfExtents.x * ((s & 1) ? 1.f : -1.f) +
                    box.axis[1] * box.halfExtents.y * ((s & 2) ? 1.f : -1.f) +
                    box.axis[2] * box.halfExtents.z * ((s & 4) ? 1.f : -1.f));
    return out;
  };
  const auto ca = corners(a), cb = corners(b);
  std::vector<glm::vec3> axes;
  for (int i = 0; i < 3; ++i) {
    axes.push_back(a.axis[i]);
    axes.push_back(b.axis[i]);
    for (int j = 0; j < 3; ++j) axes.push_back(glm::cross(a.axis[i], b.axis[j]));
  }
  for (const glm::vec3& axis : axes) {
    if (glm::length(axis) < 1e-4f) continue;
    float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
    for (const auto& p : ca) minA = std::min(minA, glm::dot(p, axis)), maxA = std::max(maxA, glm::dot(p, axis));
    for (const auto& p : cb) minB = std::min(minB, glm::dot(p, axis)), maxB = std::max(maxB, glm::dot(p, axis));
    if (maxA < minB || maxB < minA) return false;
  }
  return true;
}

TEST(PhysicsOverlap, RandomShapesAgreeWithReferences) {
  Rng rng;
  int boxHits = 0, boxMisses = 0, capsuleHits = 0, capsuleMisses = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    Box a = rng.RandomBox();
    Box b = rng.RandomBox();
    b.center = rng.Point(3.0f);
    const bool reference = BoxesOverlapByCorners(a, b);
    // Skip the few cases within rounding of touching: either answer is right there.
    Box grownB = b, shrunkB = b;
    grownB.halfExtents += glm::vec3(1e-3f);
    shrunkB.halfExtents -= glm::vec3(1e-3f);
    if (BoxesOverlapByCorners(a, grownB) != BoxesOverlapByCorners(a, shrunkB)) continue;
    EXPECT_EQ(engine::Overlap(a, b), reference) << "box trial " << trial;
    (reference ? boxHits : boxMisses)++;

    const Capsule capsule{rng.Point(3.0f), rng.Point(3.0f), rng.Uniform(0.05f, 1.0f)};
    const float distance = SampledSegmentBoxDistance(capsule.p0, capsule.p1, a);
    if (std::abs(distance - capsule.radius) < 5e-3f) continue;
    const bool capsuleReference = distance <= capsule.radius;
    EXPECT_EQ(engine::Overlap(a, capsule), capsuleReference) << "capsule trial " << trial;
    (capsuleReference ? capsuleHits : capsuleMisses)++;
  }
  // Both outcomes must have been exercised for the comparison to mean anything.
  EXPECT_GT(boxHits, 100);
  EXPECT_GT(boxMisses, 100);
  EXPECT_GT(capsuleHits, 100);
  EXPECT_GT(capsuleMisses, 100);
}

}  // namespace
