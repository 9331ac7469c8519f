/*
 * Checks the seeded random source for range limits, repeatability and skipping, and checks that a
 * zero time scale stops scaled time while real time runs on. The random tests build their own
 * generators from fixed seeds, so a failure repeats on the next run. The clock test steps the
 * world fixture, where 60 frames make one second.
 */
#include <set>

#include "platform/time/Random.h"
#include "support/WorldFixture.h"

using namespace engine;

TEST(RandomSourceTest, IntegerRangeExcludesUpperBoundAndCoversTheRest) {
  RandomSource random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // With 2000 draws over five values a missing one is next to impossible, and the fixed seed keeps
  // the outcome the same from run to run.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed range gives back its first argument instead of failing.
  EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomSourceTest, RealRangeIncludesBothEnds) {
  RandomSource random(3);
  // The limits start inverted so that the first draw replaces both.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.Range(2.0f, 4.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 4.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 2.001f);
  EXPECT_GT(hi, 3.999f);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomSourceTest, SameSeedGivesSameSequence) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // One differing draw is enough, since two seeds may still share some values.
    differs = differs || x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomSourceTest, SkippingDrawsLeavesTheStreamWhereDrawingThemWould) {
  for (const uint64_t draws : {0u, 1u, 2u, 37u}) {
    RandomSource drawn(5), skipped(5);
    for (uint64_t i = 0; i < draws; ++i) drawn.Range(-0.1f, 0.1f);  // a real range takes one draw
    skipped.Skip(draws);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(skipped.NextU32(), drawn.NextU32()) << draws << " skipped";
  }
}

TEST_F(WorldFixture, TimeScaleZeroFreezesScaledClockOnly) {
  Frames(60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 120);
  LogCapture log;
  // The refused scale logs an error on purpose, so stderr is muted around that one call; the
  // capture still receives the message.
  Debug::SetStderrEnabled(false);
  Time::SetTimeScale(-1.0f);
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Time scale"));
}
