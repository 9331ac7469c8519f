/*
 * Checks a path that is asked for points, directions and rotations by distance travelled, and that
 * turns a position back into the nearest distance. Expected values come from independent sources:
 * straight lines and circles with known answers, a second construction of the same curve, and a
 * dense brute-force search. Many tests go both ways, from a distance to a point and back, so the
 * two lookups check each other. Bad input is fed in on purpose, with a log capture opened before
 * the path is built so that the error line is seen as well as the fallback result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/path/CatmullRom.h"
#include "platform/path/SplinePath.h"

using engine::EndOfPathInstruction;
using engine::LogCapture;
using engine::LogLevel;
using engine::SplinePath;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Besides being a bad input, this starts the brute-force minimum, so the first sample replaces it.
constexpr float kInf = std::numeric_limits<float>::infinity();

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& where = "") {
  // The tolerance bounds the length of the difference, not each axis. A NaN in the actual point
  // fails too, because no comparison with NaN holds.
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << where << " actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A track like the game's: 20 points running forward along +z over about 400 units, swinging
// left and right and rising a little.
std::vector<glm::vec3> WindingTrack() {
  std::vector<glm::vec3> points;
  for (int i = 0; i < 20; ++i) {
    const float z = 20.0f * static_cast<float>(i);
    // The last point has z = 20 * 19 = 380, so a curve through both ends must be longer than 380.
    points.push_back({12.0f * std::sin(0.45f * static_cast<float>(i)), 0.3f * static_cast<float>(i), z});
  }
  return points;
}

std::vector<glm::vec3> Circle(int count, float radius) {
  std::vector<glm::vec3> points;
  // The first point is not repeated at the end; the closed flag of the path supplies the span from
  // the last point back to it.
  for (int i = 0; i < count; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    points.push_back({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
  }
  return points;
}

// Quiet stderr for tests that feed bad input on purpose; captures still see every line.
class SplinePathTest : public testing::Test {
 protected:
  void SetUp() override { engine::Debug::SetStderrEnabled(false); }
  // The stderr switch outlives the fixture object, so without this the tests that run afterwards
  // would stay quiet.
  void TearDown() override { engine::Debug::SetStderrEnabled(true); }
};

}  // namespace

TEST_F(SplinePathTest, StraightLineIsMeasuredExactlyEvenWithUnevenSpacing) {
  // Unevenly spaced points make the curve's own parameter run at very different speeds on the
  // two spans; the distance table must hide that completely.
  const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 2}, {0, 0, 20}};
  SplinePath path(points);
  EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
  // 401 samples 0.05 apart cover 0 to 20, both ends included. Stop keeps a last sample that rounds
  // past the length at the end instead of wrapping to the start.
  for (int i = 0; i <= 400; ++i) {
    const float d = 0.05f * static_cast<float>(i);
    ExpectNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), {0, 0, d}, 2e-4f,
               "d=" + std::to_string(d));
    ExpectNear(path.DirectionAtDistance(d, EndOfPathInstruction::Stop), {0, 0, 1}, 1e-4f);
  }
}

TEST_F(SplinePathTest, EqualStepsAlongTheCurveCoverEqualArcs) {
  SplinePath path(WindingTrack());
  // Fine chords of a smooth curve are as long as the arcs they cut.
  const float step = 0.05f;
  float measured = 0.0f;
  glm::vec3 previous = path.PointAtDistance(0.0f);
  for (float d = step; d <= path.Length(); d += step) {
    const glm::vec3 point = path.PointAtDistance(d, EndOfPathInstruction::Stop);
    const float chord = glm::length(point - previous);
    ASSERT_NEAR(chord, step, 2e-3f) << "at d=" << d;
    measured += chord;
    previous = point;
  }
  // The loop ends less than about one step before the end, so this adds the last partial chord;
  // without it the sum would fall short of the length.
  const glm::vec3 end = path.PointAtDistance(path.Length(), EndOfPathInstruction::Stop);
  EXPECT_NEAR(measured + glm::length(end - previous), path.Length(), 0.05f);
  EXPECT_GT(path.Length(), 380.0f);
}

TEST_F(SplinePathTest, RunsThroughEveryControlPointInOrderAndEndsAtTheLast) {
  const std::vector<glm::vec3> points = WindingTrack();
  SplinePath path(points);
  ExpectNear(path.PointAtDistance(0.0f), points.front(), 1e-4f);
  ExpectNear(path.PointAtDistance(path.Length(), EndOfPathInstruction::Stop), points.back(), 1e-3f);
  // Starts below zero because the first control point is expected at distance 0 and the comparison
  // is strict.
  float previousDistance = -1.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    // The distance of a control point is not given by the path, so it is found by the
    // nearest-point search and then turned back into a point.
    const float d = path.ClosestDistance(points[i]);
    ExpectNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), points[i], 2e-3f,
               "control point " + std::to_string(i));
    EXPECT_GT(d, previousDistance) << "control point " << i;
    previousDistance = d;
  }
}

// The spans must be the centripetal Catmull-Rom curve. Compared here with the textbook
// Barry-Goldman pyramid, a different construction of the same curve.
TEST_F(SplinePathTest, SpansMatchTheBarryGoldmanConstruction) {
  const glm::vec3 p[4] = {{0, 0, 0}, {1, 0, 0.2f}, {1.4f, 2.0f, 0.5f}, {6, 2.5f, 0}};
  float t[4] = {0, 0, 0, 0};
  // Each knot grows by the square root of the chord, which is what makes the curve centripetal.
  // The first chord is about 1.02 long, so t[1] is about 1.01.
  for (int i = 1; i < 4; ++i) t[i] = t[i - 1] + std::sqrt(glm::length(p[i] - p[i - 1]));
  auto barryGoldman = [&](float tt) {
    // Gives a at x = ta and b at x = tb, and extrapolates outside them. The pyramid needs that: a1
    // is built on t[0]..t[1] but evaluated between t[1] and t[2].
    auto lerp = [](glm::vec3 a, glm::vec3 b, float ta, float tb, float x) {
      return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
    };
    const glm::vec3 a1 = lerp(p[0], p[1], t[0], t[1], tt);
    const glm::vec3 a2 = lerp(p[1], p[2], t[1], t[2], tt);
    const glm::vec3 a3 = lerp(p[2], p[3], t[2], t[3], tt);
    const glm::vec3 b1 = lerp(a1, a2, t[0], t[2], tt);
    const glm::vec3 b2 = lerp(a2, a3, t[1], t[3], tt);
    return lerp(b1, b2, t[1], t[2], tt);
  };
  std::vector<engine::CubicSegment> spans;
  engine::BuildCentripetalCatmullRom(p, false, spans);
  // Four open points give three spans. Only the middle one, from p[1] to p[2], has a real
  // neighbour on both sides, so it alone can be compared without assuming how the ends are
  // treated.
  ASSERT_EQ(spans.size(), 3u);
  // A span takes u from 0 to 1 while the pyramid takes a knot value, so u = 0 maps to t[1] and u =
  // 1 to t[2].
  for (float u : {0.0f, 0.1f, 0.37f, 0.5f, 0.81f, 1.0f})
    ExpectNear(spans[1].Evaluate(u), barryGoldman(t[1] + u * (t[2] - t[1])), 1e-4f,
               "u=" + std::to_string(u));
}

TEST_F(SplinePathTest, ClosedCircleLoopsSmoothlyThroughItsSeam) {
  SplinePath path(Circle(24, 10.0f), true);
  ASSERT_TRUE(path.IsClosed());
  EXPECT_NEAR(path.Length(), glm::two_pi<float>() * 10.0f, 0.01f * path.Length());
  for (float d = 0.0f; d < path.Length(); d += 0.7f) {
    const glm::vec3 point = path.PointAtDistance(d);
    EXPECT_NEAR(glm::length(point), 10.0f, 0.02f) << "at d=" << d;
    // The circle is centred on the origin, so point / 10 is the unit radius there, and a tangent
    // must be at right angles to it.
    EXPECT_NEAR(glm::dot(path.DirectionAtDistance(d), point / 10.0f), 0.0f, 0.01f) << "at d=" << d;
  }
  ExpectNear(path.PointAtDistance(path.Length()), path.PointAtDistance(0.0f), 1e-3f);
  // These two samples are 0.02 apart across the seam. On a radius of 10 that is a turn of about
  // 0.002 radians, well inside the tolerance, so a kink would show.
  ExpectNear(path.DirectionAtDistance(path.Length() - 0.01f), path.DirectionAtDistance(0.01f), 5e-3f);
  ExpectNear(path.PointAtDistance(path.Length() + 3.0f), path.PointAtDistance(3.0f), 1e-3f);
}

TEST_F(SplinePathTest, DirectionIsContinuousAcrossControlPoints) {
  SplinePath path(WindingTrack());
  glm::vec3 previous = path.DirectionAtDistance(0.0f);
  for (float d = 0.1f; d < path.Length(); d += 0.1f) {
    const glm::vec3 direction = path.DirectionAtDistance(d);
    // Checked before the dot product, which is the cosine of the turn only when both directions
    // have unit length.
    ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
    // 0.999 allows a turn of about 2.6 degrees between samples 0.1 apart.
    ASSERT_GT(glm::dot(direction, previous), 0.999f) << "kink at d=" << d;
    previous = direction;
  }
}

TEST(DistanceOnPath, MapsDistancesByTheEndOfPathInstruction) {
  using engine::DistanceOnPath;
  struct Case {
    float distance;
    EndOfPathInstruction end;
    float expected;
  };
  // All cases use a length of 10. Loop wraps, so 35 gives 5 and -3 gives 7. Reverse repeats every
  // 20 and mirrors the second half, so 12 gives 20 - 12 = 8 and 25 gives 5. Stop clamps, which
  // also gives infinity an end to land on; Loop and Reverse have no such answer for infinity and
  // give 0, as NaN does.
  const Case cases[] = {
      {4.0f, EndOfPathInstruction::Loop, 4.0f},    {12.0f, EndOfPathInstruction::Loop, 2.0f},
      {-3.0f, EndOfPathInstruction::Loop, 7.0f},   {35.0f, EndOfPathInstruction::Loop, 5.0f},
      {12.0f, EndOfPathInstruction::Reverse, 8.0f}, {20.0f, EndOfPathInstruction::Reverse, 0.0f},
      {25.0f, EndOfPathInstruction::Reverse, 5.0f}, {-3.0f, EndOfPathInstruction::Reverse, 3.0f},
      {10.0f, EndOfPathInstruction::Reverse, 10.0f}, {12.0f, EndOfPathInstruction::Stop, 10.0f},
      {-3.0f, EndOfPathInstruction::Stop, 0.0f},   {6.5f, EndOfPathInstruction::Stop, 6.5f},
      {kInf, EndOfPathInstruction::Stop, 10.0f},   {-kInf, EndOfPathInstruction::Stop, 0.0f},
      {kInf, EndOfPathInstruction::Loop, 0.0f},    {kInf, EndOfPathInstruction::Reverse, 0.0f},
      {kNaN, EndOfPathInstruction::Stop, 0.0f},    {kNaN, EndOfPathInstruction::Loop, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DistanceOnPath(c.distance, 10.0f, c.end), c.expected)
        << "distance " << c.distance << " instruction " << static_cast<int>(c.end);
  // A zero or negative length leaves nothing to wrap into, so the answer is 0 whatever the
  // distance.
  EXPECT_EQ(DistanceOnPath(5.0f, 0.0f, EndOfPathInstruction::Loop), 0.0f);
  EXPECT_EQ(DistanceOnPath(5.0f, -1.0f, EndOfPathInstruction::Stop), 0.0f);
}

TEST_F(SplinePathTest, FollowersPastTheEndLoopBounceOrStop) {
  SplinePath path(WindingTrack());
  const float length = path.Length();
  ExpectNear(path.PointAtDistance(length + 5.0f, EndOfPathInstruction::Loop), path.PointAtDistance(5.0f), 1e-3f);
  // Five units past the end, a reversing follower is five units back from it.
  ExpectNear(path.PointAtDistance(length + 5.0f, EndOfPathInstruction::Reverse),
             path.PointAtDistance(length - 5.0f), 1e-3f);
  ExpectNear(path.PointAtDistance(length + 5.0f, EndOfPathInstruction::Stop),
             path.PointAtDistance(length, EndOfPathInstruction::Stop), 1e-4f);
  ExpectNear(path.PointAtDistance(-5.0f, EndOfPathInstruction::Stop), path.PointAtDistance(0.0f), 1e-4f);
  // A follower's accumulated distance never turns into NaN on the way out.
  const glm::vec3 p = path.PointAtDistance(kNaN);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(SplinePathTest, RotationLooksAlongThePathWithUpKeptUp) {
  SplinePath path(WindingTrack());
  for (float d = 0.0f; d < path.Length(); d += 13.7f) {
    const glm::quat rotation = path.RotationAtDistance(d);
    ExpectNear(rotation * glm::vec3(0, 0, 1), path.DirectionAtDistance(d), 1e-4f, "d=" + std::to_string(d));
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    EXPECT_GT(up.y, 0.99f) << "at d=" << d;  // the track barely climbs
    // The local x axis staying level is what rules out roll; the forward and up checks alone would
    // let a small one through.
    EXPECT_NEAR((rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-4f);  // no roll
  }
  // Along +z the rotation is the identity; straight up it pitches and keeps +x on the right.
  const std::vector<glm::vec3> forward = {{0, 0, 0}, {0, 0, 10}};
  const glm::quat identity = SplinePath(forward).RotationAtDistance(5.0f);
  // A quaternion and its negative are the same rotation, so w may be 1 or -1.
  EXPECT_NEAR(std::abs(identity.w), 1.0f, 1e-5f);
  const std::vector<glm::vec3> vertical = {{0, 0, 0}, {0, 10, 0}};
  // Here the direction is parallel to world up, so up no longer determines a right-hand side; the
  // test pins it to +x and rules out a NaN rotation.
  const glm::quat climbing = SplinePath(vertical).RotationAtDistance(5.0f);
  ExpectNear(climbing * glm::vec3(0, 0, 1), {0, 1, 0}, 1e-4f);
  ExpectNear(climbing * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-4f);
}

TEST_F(SplinePathTest, ClosestDistanceFindsPointsOnAndBesideThePath) {
  SplinePath path(WindingTrack());
  for (float d = 0.0f; d <= path.Length(); d += 3.3f) {
    const glm::vec3 onPath = path.PointAtDistance(d, EndOfPathInstruction::Stop);
    EXPECT_NEAR(path.ClosestDistance(onPath), d, 5e-3f) << "on the path at d=" << d;
    // Two units to the side (well inside the curve's bend radius) still belongs to d.
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), path.DirectionAtDistance(d)));
    EXPECT_NEAR(path.ClosestDistance(onPath + 2.0f * side), d, 0.02f) << "beside the path at d=" << d;
  }
  // Beyond the ends of an open path the answer clamps to the ends.
  EXPECT_EQ(path.ClosestDistance({0, 0, -50}), 0.0f);
  EXPECT_NEAR(path.ClosestDistance({0, 6, 500}), path.Length(), 1e-3f);
}

// Points scattered around and far from the track: the tree must find the same nearest point as
// trying every sample of the curve.
TEST_F(SplinePathTest, ClosestDistanceAgreesWithBruteForce) {
  SplinePath path(WindingTrack());
  std::vector<glm::vec3> dense;
  // One sample about every 0.01 units. Dividing by this count in the loop makes the last sample
  // land on the end of the path.
  const int steps = static_cast<int>(path.Length() / 0.01f);
  for (int i = 0; i <= steps; ++i)
    dense.push_back(path.PointAtDistance(path.Length() * static_cast<float>(i) / steps,
                                         EndOfPathInstruction::Stop));
  // The fixed seed repeats the same queries on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  // The track spans roughly -12 to 12 in x, 0 to 6 in y and 0 to 380 in z, so many queries lie far
  // to the side or beyond the ends.
  std::uniform_real_distribution<float> x(-60.0f, 60.0f), y(-20.0f, 30.0f), z(-80.0f, 480.0f);
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 query{x(random), y(random), z(random)};
    float bruteBest = kInf;
    for (const glm::vec3& p : dense) bruteBest = std::min(bruteBest, glm::length(query - p));
    // The comparison is of how near the points are, not of distances along the path, because two
    // far-apart places on the track can be almost equally near to a query.
    const glm::vec3 found = path.PointAtDistance(path.ClosestDistance(query), EndOfPathInstruction::Stop);
    // Never worse than trying every sample (a pruned branch would show here); better by at most
    // what the 0.01 spacing of the samples leaves between them.
    const float distance = glm::length(query - found);
    EXPECT_LE(distance, bruteBest + 1e-3f)
        << "query (" << query.x << ", " << query.y << ", " << query.z << ")";
    // The nearest sample is at most half a step, 0.005, along the curve from the true nearest
    // point, so the search can beat it by no more than that.
    EXPECT_GE(distance, bruteBest - 5e-3f);
  }
}

TEST_F(SplinePathTest, ClosedPathAnswersNearTheSeamFromBothSides) {
  SplinePath path(Circle(16, 20.0f), true);
  const float length = path.Length();
  // Scaling by 1.05 moves the point one unit straight outwards from the centre, which leaves its
  // nearest place on the circle unchanged.
  EXPECT_NEAR(path.ClosestDistance(path.PointAtDistance(0.5f) * 1.05f), 0.5f, 0.05f);
  EXPECT_NEAR(path.ClosestDistance(path.PointAtDistance(length - 0.5f) * 1.05f), length - 0.5f, 0.05f);
}

TEST_F(SplinePathTest, TooFewPointsGiveAPathThatStaysPut) {
  struct Case {
    std::vector<glm::vec3> points;
    glm::vec3 stays;
  };
  // No points fall back to the origin; otherwise the path stays at the one usable point. Repeats
  // collapse into a single point, and a NaN point is dropped, leaving (4, 4, 4).
  const Case cases[] = {
      {{}, {0, 0, 0}},
      {{{3, 1, 2}}, {3, 1, 2}},
      {{{3, 1, 2}, {3, 1, 2}, {3, 1, 2}}, {3, 1, 2}},
      {{{kNaN, 0, 0}, {4, 4, 4}}, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    for (bool closed : {false, true}) {
      // A fresh capture for each build, so an error logged by an earlier case cannot satisfy this
      // one.
      LogCapture log;
      SplinePath path(c.points, closed);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "at least two distinct control points"));
      EXPECT_TRUE(path.IsDegenerate());
      EXPECT_EQ(path.Length(), 0.0f);
      for (EndOfPathInstruction end :
           {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
        EXPECT_EQ(path.PointAtDistance(7.0f, end), c.stays);
        // With no curve to take a tangent from, +z is the fixed answer, which agrees with the
        // identity rotation checked below.
        EXPECT_EQ(path.DirectionAtDistance(7.0f, end), glm::vec3(0, 0, 1));
      }
      EXPECT_EQ(path.ClosestDistance({1, 2, 3}), 0.0f);
      EXPECT_NEAR(std::abs(path.RotationAtDistance(1.0f).w), 1.0f, 1e-6f);
    }
  }
}

TEST_F(SplinePathTest, BadPointsAreSkippedWithAnErrorAndTheRestIsKept) {
  const std::vector<glm::vec3> clean = {{0, 0, 0}, {2, 0, 10}, {0, 0, 20}, {-3, 0, 30}};
  const SplinePath reference(clean);

  LogCapture log;
  // The bad points are at indices 2 and 4, one NaN and one infinite, hence a count of 2 and a
  // first index of 2.
  const std::vector<glm::vec3> withNaN = {{0, 0, 0}, {2, 0, 10}, {kNaN, 0, 15}, {0, 0, 20},
                                          {0, kInf, 25}, {-3, 0, 30}};
  SplinePath skippedNaN(withNaN);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "2 control point(s) that are not finite (first at index 2)"));

  // Indices 1, 4 and 5 repeat their predecessor. A run of three equal points counts as two
  // repeats, and only its first point is kept.
  const std::vector<glm::vec3> withDuplicates = {{0, 0, 0}, {0, 0, 0}, {2, 0, 10}, {0, 0, 20},
                                                 {0, 0, 20}, {0, 0, 20}, {-3, 0, 30}};
  SplinePath skippedDuplicates(withDuplicates);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "3 control point(s) repeating the point before them (first at index 1)"));

  for (const SplinePath* path : {&skippedNaN, &skippedDuplicates}) {
    // Both inputs must reduce to the clean list before the curve is built; a leftover bad point
    // would change the length or the samples below.
    ASSERT_EQ(path->ControlPoints().size(), clean.size());
    EXPECT_FLOAT_EQ(path->Length(), reference.Length());
    for (float d = 0.0f; d < reference.Length(); d += 2.5f)
      ExpectNear(path->PointAtDistance(d), reference.PointAtDistance(d), 1e-5f);
  }
}

TEST_F(SplinePathTest, ClosedPathRepeatingItsFirstPointIsTheSameLoop) {
  std::vector<glm::vec3> repeated = Circle(12, 5.0f);
  repeated.push_back(repeated.front());
  LogCapture log;
  SplinePath path(repeated, true);
  // On a closed path the last point is followed by the first, so an equal pair there is reported
  // like any other repeat and leaves 12 points.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "repeating the point before them"));
  EXPECT_NEAR(path.Length(), SplinePath(Circle(12, 5.0f), true).Length(), 1e-4f);
  EXPECT_EQ(path.ControlPoints().size(), 12u);
}

TEST_F(SplinePathTest, TwoPointPathsAreUsableOpenAndClosed) {
  const std::vector<glm::vec3> pair = {{1, 0, 0}, {1, 0, 8}};
  SplinePath open(pair);
  EXPECT_NEAR(open.Length(), 8.0f, 1e-4f);
  ExpectNear(open.PointAtDistance(3.0f), {1, 0, 3}, 1e-3f);
  // Closed: out along the line and straight back.
  SplinePath closed(pair, true);
  EXPECT_NEAR(closed.Length(), 16.0f, 1e-3f);
  // 12 is 8 units out and 4 back, so z is 8 - 4 = 4 and the direction has turned to -z.
  ExpectNear(closed.PointAtDistance(12.0f), {1, 0, 4}, 1e-3f);
  ExpectNear(closed.DirectionAtDistance(12.0f), {0, 0, -1}, 1e-4f);
}

TEST_F(SplinePathTest, RebuildingReplacesThePathCompletely) {
  SplinePath path(WindingTrack());
  {
    // Catches the error line of the empty build, and ends with this block so the later builds run
    // outside it.
    LogCapture log;
    path.Build({}, false);
    EXPECT_TRUE(path.IsDegenerate());
  }
  const std::vector<glm::vec3> line = {{0, 0, 0}, {0, 0, 10}};
  path.Build(line, false);
  EXPECT_FALSE(path.IsDegenerate());
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  EXPECT_NEAR(path.ClosestDistance({0, 3, 4}), 4.0f, 1e-3f);
  // Rebuilding from its own control points, closed this time: out and back along the line.
  path.Build(path.ControlPoints(), true);
  EXPECT_TRUE(path.IsClosed());
  EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
  // Must stop the test on failure, since the next line indexes the second point.
  ASSERT_EQ(path.ControlPoints().size(), 2u);
  EXPECT_EQ(path.ControlPoints()[1], glm::vec3(0, 0, 10));
}

TEST_F(SplinePathTest, NonFiniteQueryPointIsReportedAndAnswersZero) {
  SplinePath path(WindingTrack());
  LogCapture log;
  // One bad coordinate is enough for the whole point to be refused.
  EXPECT_EQ(path.ClosestDistance({kNaN, 0, 0}), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not finite"));
}
