#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/nav/DiscOverlap.h"
#include "platform/nav/SpatialHashGrid.h"

using engine::SpatialHashGrid;

namespace {
std::vector<glm::vec2> RandomPoints(int count, float extent, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-extent, extent);
  std::vector<glm::vec2> points(count);
  for (auto& p : points) p = {coordinate(random), coordinate(random)};
  return points;
}
}  // namespace

// Every point within one cell of the query is visited, and no point is visited twice, even
// with negative coordinates, far-apart cells that collide in the table, and a rebuild with
// fewer points than before.
TEST(NavGrid, VisitsEveryPointWithinOneCellExactlyOnce) {
  struct Case {
    int count;
    float extent;
    float cell;
  };
  SpatialHashGrid grid;  // reused across cases: a rebuild must forget the previous points
  for (const Case& c : {Case{500, 10.0f, 0.7f}, Case{2000, 400.0f, 0.3f}, Case{40, 2.0f, 5.0f}, Case{1, 1.0f, 1.0f}}) {
    const auto points = RandomPoints(c.count, c.extent, 7u + static_cast<unsigned>(c.count));
    grid.Build(points.data(), c.count, c.cell);
    std::vector<int> seen(c.count);
    for (int q = 0; q < c.count; q += 7) {
      std::fill(seen.begin(), seen.end(), 0);
      grid.ForEachNear(points[q], [&](int slot, glm::vec2 point) {
        const int index = grid.bucketOrder()[slot];
        ++seen[index];
        EXPECT_EQ(point, points[index]);
      });
      for (int i = 0; i < c.count; ++i) {
        ASSERT_LE(seen[i], 1) << "point " << i << " visited twice, case count " << c.count;
        if (glm::length(points[i] - points[q]) <= c.cell) {
          ASSERT_EQ(seen[i], 1) << "point " << i << " near query " << q << " missed, case count " << c.count;
        }
      }
    }
  }
}

// Points exactly on cell edges, on both sides of zero, are found from every neighbour one cell
// away: a point whose coordinate is a whole number of cells belongs to the cell it starts.
TEST(NavGrid, PointsOnCellEdgesAreFoundFromBothSides) {
  constexpr float kCell = 0.5f;
  std::vector<glm::vec2> points;
  for (int x = -6; x <= 6; ++x)
    for (int z = -6; z <= 6; ++z) points.push_back({static_cast<float>(x) * kCell, static_cast<float>(z) * kCell});
  SpatialHashGrid grid;
  grid.Build(points.data(), static_cast<int>(points.size()), kCell);
  for (size_t q = 0; q < points.size(); ++q) {
    std::vector<int> seen(points.size(), 0);
    grid.ForEachNear(points[q], [&](int slot, glm::vec2) { ++seen[grid.bucketOrder()[slot]]; });
    for (size_t i = 0; i < points.size(); ++i)
      if (glm::length(points[i] - points[q]) <= kCell) {
        ASSERT_EQ(seen[i], 1) << "(" << points[i].x << ", " << points[i].y << ") from (" << points[q].x << ", "
                              << points[q].y << ")";
      }
  }
}

// Asking for the points after a slot gives exactly the later part of the full visit, in the
// same order (the spacing solver depends on the order of its pairs), including runs that wrap
// round the end of the table (a small table: few points spread wide).
TEST(NavGrid, VisitsAfterASlotAreTheFullVisitsAfterIt) {
  SpatialHashGrid grid;
  for (const auto& [count, extent] : {std::pair{400, 4.0f}, std::pair{12, 50.0f}}) {
    const auto points = RandomPoints(count, extent, 11u);
    grid.Build(points.data(), count, 0.5f);
    for (int slot = -1; slot < count; ++slot) {
      const glm::vec2 query = grid.pointsInBucketOrder()[std::max(slot, 0)];
      std::vector<int> full, after;
      grid.ForEachNear(query, [&](int s, glm::vec2) {
        if (s > slot) full.push_back(s);
      });
      grid.ForEachNearAfter(query, slot, [&](int s, glm::vec2 point) {
        after.push_back(s);
        EXPECT_EQ(point, grid.pointsInBucketOrder()[s]);
      });
      ASSERT_EQ(after, full) << "count " << count << ", slot " << slot;
    }
  }
}

// Asking about a point by its slot visits what asking about its position does, after every
// rebuild (the grid keeps each point's bucket from Build): more points, fewer points, a
// different cell size, the same points moved.
TEST(NavGrid, VisitsAroundASlotAreTheVisitsAroundItsPoint) {
  struct Case {
    int count;
    float extent;
    float cell;
  };
  SpatialHashGrid grid;
  unsigned seed = 21u;
  for (const Case& c : {Case{300, 3.0f, 0.4f}, Case{50, 30.0f, 0.4f}, Case{50, 30.0f, 2.5f}, Case{800, 6.0f, 0.3f},
                        Case{12, 50.0f, 0.5f}}) {
    const auto points = RandomPoints(c.count, c.extent, seed++);
    grid.Build(points.data(), c.count, c.cell);
    for (int slot = 0; slot < c.count; ++slot) {
      std::vector<int> byPoint, bySlot;
      grid.ForEachNearAfter(grid.pointsInBucketOrder()[slot], slot, [&](int s, glm::vec2) { byPoint.push_back(s); });
      grid.ForEachNearPointAfter(slot, [&](int s, glm::vec2 point) {
        bySlot.push_back(s);
        EXPECT_EQ(point, grid.pointsInBucketOrder()[s]);
      });
      ASSERT_EQ(bySlot, byPoint) << "count " << c.count << ", cell " << c.cell << ", slot " << slot;
    }
  }
}

TEST(NavGrid, EmptyGridVisitsNothing) {
  SpatialHashGrid grid;
  const auto points = RandomPoints(10, 1.0f, 3u);
  grid.Build(points.data(), 10, 1.0f);
  grid.Build(points.data(), 0, 1.0f);
  int visits = 0;
  grid.ForEachNear({0.0f, 0.0f}, [&](int, glm::vec2) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(NavGrid, LargestOverlapMatchesEveryPairChecked) {
  SpatialHashGrid grid;
  for (unsigned seed : {1u, 2u, 3u}) {
    const auto centres = RandomPoints(300, 3.0f, seed);
    std::vector<float> radii(centres.size());
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> radius(0.0f, 0.2f);
    for (float& r : radii) r = radius(random);
    float expected = 0.0f;
    for (size_t a = 0; a < centres.size(); ++a)
      for (size_t b = a + 1; b < centres.size(); ++b)
        expected = std::max(expected, radii[a] + radii[b] - glm::length(centres[a] - centres[b]));
    EXPECT_FLOAT_EQ(engine::LargestOverlap(centres.data(), radii.data(), 300, grid), expected) << "seed " << seed;
  }
}

TEST(NavGrid, LargestOverlapIsZeroWhenDiscsOnlyTouchOrStandApart) {
  SpatialHashGrid grid;
  const std::vector<glm::vec2> centres = {{0.0f, 0.0f}, {0.5f, 0.0f}, {3.0f, 3.0f}};
  const std::vector<float> radii = {0.25f, 0.25f, 1.0f};
  EXPECT_NEAR(engine::LargestOverlap(centres.data(), radii.data(), 3, grid), 0.0f, 1e-6f);
}
