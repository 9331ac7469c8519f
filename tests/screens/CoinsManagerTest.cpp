// The flying coins: the completion action first, a fixed pool, one sound per burst.
#include <gtest/gtest.h>

#include "platform/ui/UiBuilder.h"
#include "progression/currency/CoinsManager.h"
#include "support/WorldFixture.h"

#include <glm/geometric.hpp>

namespace {

// Builds a canvas with a coin icon, a counter as the target and a pool of 20 icons, then runs
// CoinsManager through simulated frames. A request takes idle icons from the pool, flies them to
// the target and gives them back. The tests follow this through the idle count, the arrival count
// and the number of burst sounds.
class CoinsManagerTest : public WorldFixture {
 protected:
  CoinsManagerTest() {
    engine::GameObject* canvas = engine::UiBuilder::Canvas("Coins", 0, {1080, 1920}, 0.0f);
    engine::GameObject* icon = engine::UiBuilder::Object("Coin", &canvas->transform(), {50, 50});
    engine::GameObject* counter = engine::UiBuilder::Object("Counter", &canvas->transform(), {50, 50});
    counter->transform().SetPosition({900.0f, 1800.0f, 0.0f});
    engine::GameObject* pool = engine::UiBuilder::Object("Pool", &canvas->transform());
    coins = pool->AddComponent<CoinsManager>();
    // Set before the first frame runs, so the component starts with its prefab, target and pool
    // size in place.
    coins->animatedCoinPrefab = icon;
    coins->target = &counter->transform();
    coins->maxCoins = 20;
    Frames(1);
  }
  CoinsManager* coins = nullptr;
};

TEST_F(CoinsManagerTest, ARequestBeyondThePoolFliesTheIdleIconsWithOneSound) {
  bool done = false;
  // 100 icons are asked of a pool of 20: the 20 fly and the other 80 are dropped, not queued,
  // which is why count ends at 20.
  coins->AddCoins(100, 10, coins->TargetPosition(), {100.0f, 100.0f, 0.0f}, [&] { done = true; });
  EXPECT_TRUE(done) << "the completion action runs before any icon moves";
  EXPECT_EQ(coins->idleCoins(), 0);
  Seconds(2.0f);
  EXPECT_EQ(coins->count, 20);
  EXPECT_EQ(coins->idleCoins(), 20) << "every icon came back to the pool";
  EXPECT_EQ(coins->burstSounds(), 1);
}

TEST_F(CoinsManagerTest, OverlappingBurstsEachSoundOnceAndHeadForTheLatestTarget) {
  // Equal minimum and maximum take the spread out of the timings: 0.2 s of burst and 0.5 s of
  // flight end at 0.7 s, just after the check at 0.68 s.
  coins->minMove = coins->maxMove = 0.2f;
  coins->minAnimDuration = coins->maxAnimDuration = 0.5f;
  coins->AddCoins(5, 10, {900.0f, 1800.0f, 0.0f}, {100.0f, 100.0f, 0.0f});
  coins->AddCoins(5, 10, {500.0f, 500.0f, 0.0f}, {200.0f, 200.0f, 0.0f});
  Seconds(0.68f);  // bursts ended at 0.2 s; the flights are nearly done
  int flying = 0;
  for (engine::Transform* child : coins->transform().children()) {
    // Idle icons stay in the pool as inactive children, so an active child is one in flight.
    if (!child->gameObject().activeSelf()) continue;
    ++flying;
    // The first target lies about 1360 units from the second, so 80 units of slack cannot confuse
    // them.
    EXPECT_LT(glm::distance(glm::vec2(child->position()), glm::vec2(500.0f, 500.0f)), 80.0f)
        << "icons of the first batch head for the second batch's target too";
  }
  EXPECT_EQ(flying, 10);
  Seconds(0.5f);
  EXPECT_EQ(coins->burstSounds(), 2);
  EXPECT_EQ(coins->idleCoins(), 20);
}

TEST_F(CoinsManagerTest, StraightFlightsArriveWithoutSound) {
  coins->AddCoins2(1, 10, coins->TargetPosition(), {100.0f, 100.0f, 0.0f});
  Seconds(0.5f);
  EXPECT_EQ(coins->count, 1);
  EXPECT_EQ(coins->burstSounds(), 0);
  EXPECT_EQ(coins->idleCoins(), 20);
}

}  // namespace
