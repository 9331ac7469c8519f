// Lone figures, chasing crowds and chasers: each takes exactly one member, or joins.
#include <cmath>
#include <string>

#include "level/enemies/EnemyLevelFixture.h"
#include "level/enemies/ManEnemySingle.h"
#include "level/enemies/ObsEnemy.h"

namespace enemy_test {
namespace {

// The figure keeps its Man when it joins and loses only its ManEnemySingle component, so the test
// follows the Man from start to end.
TEST_F(EnemyLevelTest, ALoneFigureOfThePlayersColourBecomesAMember) {
  Build(Objects({Entry("singleMan", 15, {{"colorMan", "blue"}})}));
  Sounds();
  GrowTo(5);
  ManEnemySingle* single = Find<ManEnemySingle>();
  ASSERT_NE(single, nullptr);
  const engine::Ref<Man> figure(single->gameObject().GetComponent<Man>());
  EXPECT_EQ(single->transform().parent(), nullptr) << "it stands on its own";

  ASSERT_TRUE(RunFor(5.0f, [&] { return Count() == 6; }));
  EXPECT_TRUE(Playing("PortRight"));
  // Count() reaches 6 as soon as the figure joins; the checks below look a frame later, when the
  // ManEnemySingle component has to be gone.
  Frames(1);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->gameObject().GetComponent<ManEnemySingle>(), nullptr);
  EXPECT_EQ(figure->gameObject().layer(), Man::kLayer);
  EXPECT_EQ(figure->transform().parent(), &Crowd().transform());
  EXPECT_EQ(figure->meshRender->material, Crowd().material);
  // The z scale has to be positive and as large as y, whatever the sign of y: a y of -1 needs a z
  // of 1.
  EXPECT_EQ(figure->transform().localScale().z, std::abs(figure->transform().localScale().y));
  EXPECT_EQ(Crowd().allMan.back().get(), figure.get());
  EXPECT_EQ(CrowdLabel(), "6");
  Seconds(1.0f);
  EXPECT_EQ(Count(), 6) << "the new member kills nobody";
}

TEST_F(EnemyLevelTest, ALoneFigureOfAnotherColourCostsExactlyOneMember) {
  level_test::GameOverWatch overs;
  Build(Objects({Entry("singleMan", 15, {{"colorMan", "vermillion"}})}));
  GrowTo(5);
  // The Ref turns false once the figure is destroyed, which is what the wait below looks for.
  const engine::Ref<ManEnemySingle> single(Find<ManEnemySingle>());
  ASSERT_TRUE(RunFor(5.0f, [&] { return !single; }));
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(LiveCount(), 4);
  // A further second would show a second member lost to the same contact.
  Seconds(1.0f);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(overs.count, 0);
}

TEST_F(EnemyLevelTest, AChasingCrowdCountsDownAndStopsWhenItsLastMemberIsGone) {
  Build(Objects({Entry("enemyCrowd", 25, {{"amountEnemy", 4}, {"typeCrowed", "Single"}, {"radiuDistance", 8.0}})}));
  GrowTo(10);
  level_test::GameOverWatch overs;
  CrownEnemy* enemy = Find<CrownEnemy>();
  ASSERT_TRUE(RunFor(5.0f, [&] { return Standing(*enemy) < 4; })) << "the members run at the crowd";
  // Looked at right after the first chaser is gone, while others may still be on their way;
  // actionUpdate is what holds the player's crowd still in other encounters.
  EXPECT_FALSE(Crowd().actionUpdate.IsSet()) << "a chase leaves the crowd running";
  ASSERT_TRUE(RunFor(10.0f, [&] { return !enemy->actionUpdate; })) << "the watcher stops";
  EXPECT_EQ(Standing(*enemy), 0);
  EXPECT_EQ(Label(*enemy), "0");
  EXPECT_EQ(Count(), 6) << "one member for each chaser, taken off the crowd at once";
  EXPECT_EQ(LiveCount(), 6);
  EXPECT_EQ(CrowdLabel(), "6");
  EXPECT_EQ(overs.count, 0);
}

// Nine chasers meet three members, so chasers are left over when the count reaches 0. The two
// extra seconds give them the chance to end the level again, which must not happen.
TEST_F(EnemyLevelTest, AChasingCrowdLargerThanThePlayersEndsTheLevelOnce) {
  Build(Objects({Entry("enemyCrowd", 25, {{"amountEnemy", 9}, {"typeCrowed", "Single"}, {"radiuDistance", 8.0}})}));
  GrowTo(3);
  level_test::GameOverWatch overs;
  ASSERT_TRUE(RunFor(10.0f, [&] { return Count() == 0; }));
  Seconds(2.0f);
  EXPECT_EQ(overs.count, 1);
}

TEST_F(EnemyLevelTest, AChaserDashesOnceTheCrowdIsNearAndTakesOneMemberWithIt) {
  Build(Objects({Entry("chaser", 30, {{"radius", 6.0}})}));
  GrowTo(6);
  engine::LogCapture log;
  const engine::Ref<ObsEnemy> chaser(Find<ObsEnemy>());
  ASSERT_TRUE(chaser);
  const glm::vec3 home = chaser->transform().position();
  ASSERT_TRUE(RunFor(5.0f, [&] { return log.Contains("Active Move Player"); }));
  // The wait looks once per frame, so the dash is not seen at exactly 6: the distance may lie
  // 8/60, about 0.13, to either side, between 5.87 and 6.13.
  EXPECT_LE(glm::distance(Crowd().transform().position(), home), 6.0f + 8.0f / 60.0f);
  EXPECT_GT(glm::distance(Crowd().transform().position(), home), 6.0f - 8.0f / 60.0f) << "not before";
  ASSERT_NE(chaser->target(), nullptr);
  ASSERT_TRUE(RunFor(3.0f, [&] { return !chaser; }));
  EXPECT_EQ(Count(), 5);
  Seconds(1.0f);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(log.Count("Active Move Player"), 1);
}

TEST_F(EnemyLevelTest, AChaserStaysPutWhileTheCrowdIsFarAway) {
  Build(Objects({Entry("chaser", 60, {{"radius", 4.0}})}));
  GrowTo(3);
  engine::LogCapture log;
  const glm::vec3 home = Find<ObsEnemy>()->transform().position();
  // With the chaser at 60 and a radius of 4, a crowd taken to 40 is still far outside its reach,
  // so the position must be exactly the one it started with.
  RunUntil(40.0f);
  EXPECT_FALSE(log.Contains("Active Move Player"));
  EXPECT_EQ(Find<ObsEnemy>()->transform().position(), home);
  EXPECT_EQ(Count(), 3);
}

}  // namespace
}  // namespace enemy_test
