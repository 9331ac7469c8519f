// The member-death bursts: taken from the crowd's pool where a member dies, shown for their
// lifetime, then back in the pool; none when the pool is empty; one per ManDie kind.
#include <algorithm>

#include "LevelObjectFixture.h"
#include "level/effects/CtrlEff.h"
#include "level/effects/EffAnim.h"
#include "level/effects/EffGame.h"
#include "level/effects/PopBurst.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace level_test {
namespace {

using nlohmann::json;

// Every level with objects of this layer gets the spawner; a thorn far down the track is enough.
const json kAnyObject = json::array({{{"kind", "thorn"}, {"distance", 100}}});

std::vector<EffGame*> ShownBursts(engine::World& world) {
  std::vector<EffGame*> shown;
  for (EffGame* burst : world.FindObjectsOfType<EffGame>(false)) shown.push_back(burst);
  return shown;
}

TEST_F(LevelObjectTest, ABurstShowsWhereAMemberDiedUntilItsTimeIsBelowZeroThenReturnsToThePool) {
  world.SetFixedStep(1.0f / 64.0f);  // exact steps: 64 of them make the burst's second
  Build(kAnyObject);
  GrowTo(4);
  PoolGame& pool = *Crowd().poolGame;
  const size_t idle = pool.allEff.size();
  ASSERT_GT(idle, 0u);

  Man* dying = Crowd().allMan[3].get();
  const glm::vec3 where = dying->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  Crowd().RemoveMan(dying);
  std::vector<EffGame*> shown = ShownBursts(world);
  ASSERT_EQ(shown.size(), 1u);
  EffGame* burst = shown[0];
  EXPECT_EQ(burst->transform().position(), where);
  EXPECT_EQ(burst->transform().parent(), nullptr);
  EXPECT_EQ(pool.allEff.size(), idle - 1);

  Frames(64);
  EXPECT_TRUE(burst->gameObject().activeSelf()) << "a remaining time of exactly 0 still shows";
  EXPECT_EQ(burst->timeLeft(), 0.0f);
  Frames(1);
  EXPECT_FALSE(burst->gameObject().activeSelf());
  EXPECT_EQ(pool.allEff.size(), idle);

  // Back in the queue and usable at once: the pool hands the idle bursts out in turn, so
  // emptying the queue shows this one again.
  std::vector<engine::GameObject*> taken;
  while (engine::GameObject* next = pool.SpawnEff(nullptr)) taken.push_back(next);
  EXPECT_NE(std::find(taken.begin(), taken.end(), &burst->gameObject()), taken.end());
  EXPECT_EQ(burst->timeLeft(), burst->delay) << "a new showing starts a new countdown";
}

TEST_F(LevelObjectTest, WithThePoolEmptyADeathShowsNothingAndNothingFails) {
  engine::LogCapture log;
  Build(kAnyObject, {{"crowd", {{"initEffPop", 0}}}});
  GrowTo(3);
  Crowd().RemoveMan(Crowd().allMan[2].get());
  Frames(2);
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(ShownBursts(world).empty());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(LevelObjectTest, TwoManDieKindsShowTwoBurstsAtTheSamePlace) {
  Build(kAnyObject);
  GrowTo(3);
  ASSERT_NE(CtrlEff::Ins, nullptr);
  ASSERT_EQ(CtrlEff::Ins->allEffGame.size(), 1u);
  CtrlEff::Ins->allEffGame.push_back(CtrlEff::Ins->allEffGame[0]);
  Crowd().RemoveMan(Crowd().allMan[2].get());
  std::vector<EffGame*> shown = ShownBursts(world);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->transform().position(), shown[1]->transform().position());
}

TEST_F(LevelObjectTest, TheSpawnerTakesTheCrowdsDeathsWhileItsLevelLives) {
  Build(kAnyObject);
  ASSERT_NE(CtrlEff::Ins, nullptr);
  EXPECT_EQ(Seams::Get().effects.provider(), CtrlEff::Ins);
  for (const auto& kind : CtrlEff::Ins->allEffGame) EXPECT_FALSE(kind->gameObject().activeSelf());
  world.ReplaceScenes("Empty", -1);
  world.Step(0.0f);
  EXPECT_EQ(CtrlEff::Ins, nullptr);
  EXPECT_FALSE(Seams::Get().effects.plugged());
}

TEST_F(LevelObjectTest, AnAnimationEventPlaysABurstOnDemand) {
  engine::AnimatorController controller;
  controller.AddState("Blink", 1.0f, false).AddEvent(0.5f, "PlayEff");
  engine::GameObject* object = engine::GameObject::Create("Sparkle");
  object->SetActive(false);
  object->AddComponent<engine::Animator>(engine::CompileController(std::move(controller)));
  auto* burst = object->AddComponent<PopBurst>();
  burst->playOnEnable = false;
  engine::Transform* piece = &engine::GameObject::Create("Piece", &object->transform())->transform();
  object->AddComponent<EffAnim>()->eff = burst;
  object->SetActive(true);
  Frames(20);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(piece->localPosition(), glm::vec3(0.0f));
  Frames(15);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_GT(glm::length(piece->localPosition()), 0.0f) << "the pieces fly out";
  Seconds(1.0f);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(piece->localScale(), glm::vec3(0.0f)) << "and are gone at the end";
}

}  // namespace
}  // namespace level_test
