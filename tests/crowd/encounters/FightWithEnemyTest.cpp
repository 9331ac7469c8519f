// Crowd against crowd: one member for one member until a side is empty.
#include <string>

#include "level/enemies/EnemyLevelFixture.h"
#include "support/CaseNames.h"

namespace enemy_test {
namespace {

// Plays crowd fights of several sizes through the level and compares the survivors with plain
// subtraction. A fight starts when the running crowd meets the enemy, which shows as the encounter
// routine being set, and it is over once that routine is cleared. The sized cases check the state
// at the start and after the end, while the last test follows the trade frame by frame. Steering
// speed is read before the meeting, since the fight sets it to zero.
struct FightCase {
  int player;
  int enemy;
  bool won;
};
// GoogleTest finds this overload by argument type, and a case prints as, for example,
// 20_against_8.
void PrintTo(const FightCase& c, std::ostream* os) {
  *os << c.player << "_against_" << c.enemy;
}

class CrowdFight : public EnemyLevelTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(CrowdFight, EachContactCostsBothSidesOneMember) {
  const FightCase& c = GetParam();
  Build(Objects({Entry("enemyCrowd", 20, {{"amountEnemy", c.enemy}})}));
  GrowTo(c.player);
  level_test::GameOverWatch overs;
  engine::LogCapture log;
  CrownEnemy* enemy = Find<CrownEnemy>();
  const float steering = Player::Ins->speed;
  ASSERT_GT(steering, 0.0f);

  ASSERT_TRUE(RunFor(5.0f, [&] { return Crowd().actionUpdate.IsSet(); }));
  EXPECT_EQ(Player::Ins->speed, 0.0f) << "steering is frozen while the crowds fight";
  // Taken as the fight starts, halfway between the two crowds; after a win the path follower is
  // expected at this depth.
  const glm::vec3 targetPoint = 0.5f * (enemy->transform().position() + Crowd().transform().position());
  const float distanceAtStart = CrowdDistance();
  Frames(10);
  EXPECT_EQ(CrowdDistance(), distanceAtStart) << "the crowd does not advance during a fight";

  ASSERT_TRUE(RunFor(20.0f, [&] { return !Crowd().actionUpdate.IsSet(); })) << "the fight ends";
  EXPECT_EQ(Player::Ins->speed, steering) << "steering is restored";
  // A tie leaves the label unchecked, as neither side has won.
  if (c.player != c.enemy) {
    EXPECT_FALSE(LabelShown(*enemy)) << "the enemy's label goes with a decided fight";
  }
  if (c.won) {
    EXPECT_EQ(overs.count, 0);
    EXPECT_EQ(Standing(*enemy), 0);
    // For 20 against 8 this is 12, and the list, the live count and the label must agree on it.
    EXPECT_EQ(Count(), c.player - c.enemy) << "purged: only the survivors stay listed";
    EXPECT_EQ(LiveCount(), c.player - c.enemy);
    EXPECT_EQ(CrowdLabel(), std::to_string(c.player - c.enemy));
    EXPECT_NEAR(Crowd().pathFollower->transform().position().z, targetPoint.z, 0.05f)
        << "the crowd goes on from where the fight took place";
    const float after = CrowdDistance();
    Seconds(1.0f);
    EXPECT_GT(CrowdDistance(), after + 5.0f);
  } else {
    EXPECT_EQ(overs.count, 1) << "the loss is raised once";
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(Standing(*enemy), c.enemy - c.player);
    // The line is expected for the tie of 10 against 10 but not for 5 against 12, although both
    // raise one game over.
    EXPECT_EQ(LoggedLine(log, "Lose"), c.enemy == c.player) << "both sides empty in one frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrowdFight,
                         ::testing::Values(FightCase{20, 8, true}, FightCase{9, 1, true}, FightCase{5, 12, false},
                                           FightCase{10, 10, false}),
                         test_support::CaseName());

// Frame by frame both sides have lost the same number of members, and the enemy's label shows
// its standing members.
TEST_F(EnemyLevelTest, BothSidesLoseTheSameNumberEveryFrame) {
  Build(Objects({Entry("enemyCrowd", 20, {{"amountEnemy", 12}})}));
  GrowTo(30);
  CrownEnemy* enemy = Find<CrownEnemy>();
  ASSERT_TRUE(RunFor(5.0f, [&] { return Crowd().actionUpdate.IsSet(); }));
  bool sawTrade = false;
  // The cap of 600 frames ends the loop if the fight never finishes; the totals after it then show
  // the failure.
  for (int frame = 0; frame < 600 && Crowd().actionUpdate.IsSet(); ++frame) {
    // Read before stepping the frame, since the label is written before that frame's contacts are
    // counted and so trails the standing count.
    const int standingBefore = Standing(*enemy);
    Frames(1);
    // The frame that ends the fight is not compared, because its clean-up may already have changed
    // the counts and the label.
    if (!Crowd().actionUpdate.IsSet()) break;
    const int standing = Standing(*enemy);
    // If 27 of the 30 members are alive, 9 of the 12 enemies must be standing: 3 lost on each
    // side.
    EXPECT_EQ(30 - LiveCount(), 12 - standing);
    EXPECT_EQ(Label(*enemy), std::to_string(standingBefore)) << "counted when the frame's routine ran";
    sawTrade = sawTrade || standing < 12;
  }
  EXPECT_TRUE(sawTrade);
  EXPECT_EQ(Count(), 18);
  EXPECT_EQ(CrowdLabel(), "18");
}

}  // namespace
}  // namespace enemy_test
