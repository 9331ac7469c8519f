#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawPortions.h"

using namespace engine;

namespace {

struct Batch {
  long long trianglesEach;
  std::uint32_t count;
};

struct Draw {
  std::size_t batch;
  std::uint32_t first;
  std::uint32_t count;
  int portion;  // index of the portion the draw went into
};

struct Issued {
  std::vector<Draw> draws;
  std::vector<long long> closedPortions;  // triangles of each portion handed over
};

// Issues `batches` the way the renderer does: each batch in draws of NextDraw instances, and
// a hand-over whenever Drawn says a portion filled.
Issued Issue(DrawPortions& portions, const std::vector<Batch>& batches) {
  Issued run;
  long long open = 0;
  for (std::size_t b = 0; b < batches.size(); ++b)
    for (std::uint32_t drawn = 0; drawn < batches[b].count;) {
      const std::uint32_t count = portions.NextDraw(batches[b].trianglesEach, batches[b].count - drawn);
      if (count == 0) {
        ADD_FAILURE() << "a draw of no instances in batch " << b;
        return run;
      }
      run.draws.push_back({b, drawn, count, static_cast<int>(run.closedPortions.size())});
      drawn += count;
      open += batches[b].trianglesEach * count;
      if (portions.Drawn(batches[b].trianglesEach * count)) {
        run.closedPortions.push_back(open);
        open = 0;
      }
    }
  return run;
}

struct Case {
  std::string name;
  long long budget;
  std::vector<Batch> batches;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> Cases() {
  return {
      {"NoBudget", 0, {{12, 4000}, {20, 1000}, {32, 1000}}},
      {"NegativeBudgetIsNone", -5, {{12, 4000}, {20, 1000}}},
      {"CrowdAcrossManyPortions", 20000, {{20, 1000}, {16, 1000}, {12, 4000}, {12, 4000}, {32, 1000}}},
      {"BudgetBelowOneInstance", 10, {{12, 7}, {30, 3}}},
      {"BatchesSmallerThanThePortion", 1000, {{12, 5}, {20, 3}, {7, 9}, {100, 2}, {12, 50}}},
      {"ExactMultiples", 120, {{12, 10}, {12, 20}, {12, 30}}},
      {"OneInstanceEach", 1, {{12, 5}, {1, 3}}},
      {"MeshWithoutTriangles", 100, {{0, 50}, {12, 30}}},
      {"SingleInstances", 50, {{12, 1}, {12, 1}, {12, 1}, {12, 1}, {12, 1}}},
  };
}

class DrawPortionsSplit : public ::testing::TestWithParam<Case> {};

// Every instance of every batch is drawn exactly once, in order; a portion closes with the draw
// that reaches the budget and holds less than the budget before that draw's last instance.
TEST_P(DrawPortionsSplit, DrawsEveryInstanceOnceAndFillsPortionsToTheBudget) {
  const Case& c = GetParam();
  DrawPortions portions;
  portions.SetBudget(c.budget);
  const Issued run = Issue(portions, c.batches);

  std::vector<std::uint32_t> next(c.batches.size(), 0);
  for (const Draw& draw : run.draws) {
    EXPECT_EQ(draw.first, next[draw.batch]) << "batch " << draw.batch << " has a gap or an overlap";
    next[draw.batch] = draw.first + draw.count;
  }
  for (std::size_t b = 0; b < c.batches.size(); ++b) EXPECT_EQ(next[b], c.batches[b].count) << "batch " << b;

  if (c.budget <= 0) {
    EXPECT_EQ(run.draws.size(), c.batches.size());
    EXPECT_TRUE(run.closedPortions.empty());
    return;
  }
  long long total = 0, largestEach = 0;
  for (const Batch& batch : c.batches) {
    total += batch.trianglesEach * batch.count;
    largestEach = std::max(largestEach, batch.trianglesEach);
  }
  long long handedOver = 0;
  for (long long triangles : run.closedPortions) {
    EXPECT_GE(triangles, c.budget);
    EXPECT_LT(triangles, c.budget + std::max(largestEach, 1LL));
    handedOver += triangles;
  }
  EXPECT_LT(total - handedOver, c.budget) << "a full portion was left open";
  // A portion's draws: each batch starts a new draw, and a draw ends only at a batch's end or
  // where a portion closed.
  EXPECT_LE(run.draws.size(), c.batches.size() + run.closedPortions.size());
}

INSTANTIATE_TEST_SUITE_P(Budgets, DrawPortionsSplit, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(DrawPortions, ResetEmptiesTheOpenPortion) {
  DrawPortions portions;
  portions.SetBudget(100);
  EXPECT_FALSE(portions.Drawn(60));
  EXPECT_EQ(portions.NextDraw(10, 50), 4u);  // 40 left in the portion
  portions.Reset();
  EXPECT_EQ(portions.NextDraw(10, 50), 10u);  // a whole portion again
  EXPECT_FALSE(portions.Drawn(99));
  EXPECT_TRUE(portions.Drawn(1));
  EXPECT_EQ(portions.NextDraw(10, 50), 10u);
}

TEST(DrawPortions, ANewBudgetStartsAnEmptyPortion) {
  DrawPortions portions;
  portions.SetBudget(100);
  EXPECT_FALSE(portions.Drawn(90));
  portions.SetBudget(50);
  EXPECT_EQ(portions.Budget(), 50);
  EXPECT_EQ(portions.NextDraw(10, 50), 5u);
  portions.SetBudget(0);
  EXPECT_EQ(portions.NextDraw(10, 50), 50u);
  EXPECT_FALSE(portions.Drawn(1000000));
}

}  // namespace
