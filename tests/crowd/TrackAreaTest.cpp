// Where members may stand: within the track's half width of its centre line (to a centimetre
// on curves, where the sideways clamp follows the direction at the point's depth).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "crowd/TrackArea.h"
#include "crowd/TrackBuilder.h"
#include "platform/path/SplinePath.h"
#include "platform/time/Random.h"

namespace {

// Builds walkable areas from centre lines and checks where they put points. The expected distances
// come from a plain search over the line's segments, so the area's own lookup is not used to judge
// itself. Points come from seeded random sources, which makes a failure repeatable. Counts of
// moved points keep the loops from passing when clamping does nothing.
constexpr float kHalfWidth = 4.0f;
constexpr float kRadius = 0.1f;

// Ground distance from `point` to the polyline.
float DistanceToLine(const std::vector<glm::vec3>& line, glm::vec2 point) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z);
    const glm::vec2 ab = b - a;
    // Limiting t to 0..1 measures points beyond a segment to its nearer end, so places past the
    // track's ends get a true distance too.
    const float t = glm::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::distance(point, a + ab * t));
  }
  return best;
}

std::vector<glm::vec3> Curved() {
  // Depth rises from 0 to 230 without turning back while x swings between -4 and 4. The tests
  // below rely on these ends at z 0 and 230.
  const std::vector<glm::vec3> points = {{0, 0, 0}, {-4, 0, 60}, {4, 0, 120}, {0, 0, 180}, {0, 0, 230}};
  return SampleCentreLine(engine::SplinePath(points), 1.0f);
}

TEST(TrackArea, AForwardTrackKeepsEveryPointWithinItsHalfWidthAndLeavesInnerPointsAlone) {
  const std::vector<glm::vec3> line = Curved();
  const engine::WalkableArea area = TrackWalkableArea(line, kHalfWidth);
  ASSERT_TRUE(area.valid());
  EXPECT_EQ(area.kind(), engine::WalkableArea::Kind::Custom);
  engine::RandomSource random;
  random.Seed(7);
  int moved = 0;
  for (int i = 0; i < 4000; ++i) {
    // Depths stay 2 units clear of both ends, so a correction can be purely sideways. With x up to
    // 12 and about 3.9 allowed, roughly two thirds of the points start outside.
    const glm::vec2 point(random.Range(-12.0f, 12.0f), random.Range(2.0f, 228.0f));
    int hint = -1;
    const glm::vec2 kept = area.Clamp(point, kRadius, hint);
    const float before = DistanceToLine(line, point);
    EXPECT_LE(DistanceToLine(line, kept), kHalfWidth - kRadius + 0.01f) << point.x << ", " << point.y;
    // Below 3.85 a point must come back bit for bit. Between 3.85 and the upper limit of 3.91 it
    // may be moved or left, which absorbs the tolerance on curves.
    if (before < kHalfWidth - kRadius - 0.05f) {
      EXPECT_EQ(kept, point) << "already on the track";
    } else if (kept != point) {
      ++moved;
      EXPECT_NEAR(kept.y, point.y, 1e-4f) << "moved sideways only";
    }
  }
  EXPECT_GT(moved, 1000);
}

// The navigation step clamps all members at once; one member alone must land on the very same
// point, whatever its radius and wherever it stands (past the ends too).
TEST(TrackArea, ClampingAllMembersAtOnceGivesEachTheSamePointAsAlone) {
  const engine::WalkableArea area = TrackWalkableArea(Curved(), kHalfWidth);
  engine::RandomSource random;
  random.Seed(3);
  std::vector<glm::vec2> points(1000);
  std::vector<float> radius(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    points[i] = {random.Range(-12.0f, 12.0f), random.Range(-10.0f, 240.0f)};
    radius[i] = random.Range(0.05f, 1.5f);
  }
  std::vector<glm::vec2> all = points;
  // Clamps in place, so the starting points are kept in `points` for the single calls below.
  area.ClampAll(all, radius);
  int moved = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    int hint = -1;
    ASSERT_EQ(all[i], area.Clamp(points[i], radius[i], hint)) << "point " << i;
    moved += all[i] != points[i] ? 1 : 0;
  }
  EXPECT_GT(moved, 300);
}

TEST(TrackArea, PointsPastTheEndsComeBackWithinTheHalfWidth) {
  const std::vector<glm::vec3> line = Curved();
  const engine::WalkableArea area = TrackWalkableArea(line, kHalfWidth);
  int hint = -1;
  // The end allows the same 4 - 0.1 = 3.9 units as the sides, so z -20 comes back to -3.9 and z
  // 300 to 233.9.
  EXPECT_NEAR(area.Clamp({0.0f, -20.0f}, kRadius, hint).y, -(kHalfWidth - kRadius), 1e-4f);
  EXPECT_NEAR(area.Clamp({0.0f, 300.0f}, kRadius, hint).y, 230.0f + kHalfWidth - kRadius, 1e-3f);
  const glm::vec2 wide = area.Clamp({6.0f, 100.0f}, kHalfWidth * 3.0f, hint);
  EXPECT_LT(DistanceToLine(line, wide), 1e-3f) << "a disc wider than the track stands on the centre line";
}

TEST(TrackArea, ATrackThatTurnsBackUsesTheGeneralRibbon) {
  // Depth climbs to 12 and falls back to 0, so one depth such as 5 meets the line twice, at x 0
  // and x 10. A sideways clamp by depth has no single answer here.
  const std::vector<glm::vec3> hairpin = {{0, 0, 0}, {0, 0, 10}, {5, 0, 12}, {10, 0, 10}, {10, 0, 0}};
  const engine::WalkableArea area = TrackWalkableArea(hairpin, kHalfWidth);
  EXPECT_EQ(area.kind(), engine::WalkableArea::Kind::Ribbon);
  EXPECT_TRUE(area.valid());
}

}  // namespace
