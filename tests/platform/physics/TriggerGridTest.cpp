#include "platform/physics/TriggerGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using engine::Aabb;

Aabb BoxAround(glm::vec3 c, glm::vec3 half) { return {c - half, c + half}; }

// Every query must report each overlapping item exactly once and nothing else, whatever the
// mix of sizes: small items in the grid, items too big for it, queries within the margin (one
// cell), beyond it (several cells) and too big for the grid.
TEST(PhysicsTriggerGrid, ReportsEachOverlappingItemExactlyOnce) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int round = 0; round < 20; ++round) {
    std::vector<uint32_t> ids;
    std::vector<Aabb> items;
    for (int k = 0; k < 150; ++k) {
      const bool huge = k % 37 == 0;
      const glm::vec3 half = huge ? glm::vec3(uniform(20, 60), uniform(1, 3), uniform(20, 60))
                                  : glm::vec3(uniform(0.05f, 2), uniform(0.05f, 2), uniform(0.05f, 2));
      items.push_back(BoxAround({uniform(-10, 10), uniform(-2, 2), uniform(-50, 350)}, half));
      ids.push_back(1000u + static_cast<uint32_t>(k) * 3u);  // ids need not be indices
    }
    engine::TriggerGrid grid;
    const float margins[] = {0.0f, 0.2f, 0.7f, 1000.0f};
    grid.Build(ids.data(), items.data(), items.size(), margins[round % 4]);
    EXPECT_GT(grid.largeItemCount(), 0u);

    // The pair sweep finds every overlapping pair of items once.
    std::map<std::pair<uint32_t, uint32_t>, int> pairs;
    grid.ForEachOverlappingPair([&](uint32_t a, uint32_t b) { ++pairs[{std::min(a, b), std::max(a, b)}]; });
    size_t expectedPairs = 0;
    for (size_t a = 0; a < items.size(); ++a)
      for (size_t b = a + 1; b < items.size(); ++b) {
        if (!items[a].Overlaps(items[b])) continue;
        ++expectedPairs;
        EXPECT_EQ((pairs[{ids[a], ids[b]}]), 1) << "items " << a << ", " << b;
      }
    EXPECT_EQ(pairs.size(), expectedPairs);

    for (int q = 0; q < 400; ++q) {
      const bool hugeQuery = q % 50 == 0;
      const glm::vec3 half = hugeQuery ? glm::vec3(40, 5, 120)
                                       : glm::vec3(uniform(0.01f, 1.5f), uniform(0.01f, 1.5f), uniform(0.01f, 1.5f));
      const Aabb query = BoxAround({uniform(-12, 12), uniform(-3, 3), uniform(-60, 360)}, half);
      std::map<uint32_t, int> reported;
      grid.Query(query, [&](uint32_t id) { ++reported[id]; });
      for (size_t k = 0; k < items.size(); ++k) {
        const int times = reported.count(ids[k]) ? reported[ids[k]] : 0;
        EXPECT_EQ(times, items[k].Overlaps(query) ? 1 : 0) << "round " << round << " query " << q << " item " << k;
      }
    }
  }
}

TEST(PhysicsTriggerGrid, EmptyAndRebuiltGrids) {
  engine::TriggerGrid grid;
  int calls = 0;
  grid.Query(BoxAround({0, 0, 0}, {100, 100, 100}), [&](uint32_t) { ++calls; });
  EXPECT_EQ(calls, 0);

  const uint32_t id = 5;
  const Aabb item = BoxAround({0, 0, 10}, {1, 1, 1});
  grid.Build(&id, &item, 1, 0.5f);
  grid.Query(BoxAround({0, 0, 11.5f}, {0.5f, 0.5f, 0.5f}), [&](uint32_t found) { calls += found == 5 ? 1 : 100; });
  EXPECT_EQ(calls, 1);

  // A rebuild with the item moved forgets where it was.
  const Aabb moved = BoxAround({0, 0, 100}, {1, 1, 1});
  grid.Build(&id, &moved, 1, 0.5f);
  calls = 0;
  grid.Query(BoxAround({0, 0, 11.5f}, {0.5f, 0.5f, 0.5f}), [&](uint32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
  grid.Query(BoxAround({0, 0, 101.2f}, {0.5f, 0.5f, 0.5f}), [&](uint32_t) { ++calls; });
  EXPECT_EQ(calls, 1);
  // Moved a little: rebuilt, not kept (the query reaches where it was, not where it is).
  const Aabb nudged = BoxAround({0, 0, 100.3f}, {1, 1, 1});
  grid.Build(&id, &nudged, 1, 0.5f);
  calls = 0;
  grid.Query(BoxAround({0, 0, 98.9f}, {0.3f, 0.3f, 0.3f}), [&](uint32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
  grid.Build(nullptr, nullptr, 0, 0.5f);
  calls = 0;
  grid.Query(BoxAround({0, 0, 100}, {5, 5, 5}), [&](uint32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
