// Recruiting a crowd of the player's own colour, and the pause of the encounter routine.
#include <set>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "crowd/CheckPos.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "support/CaseNames.h"

namespace enemy_test {
namespace {

class JoinByType : public EnemyLevelTest, public ::testing::WithParamInterface<const char*> {};

// Both meeting types join when the colours match: no fight, no chase.
TEST_P(JoinByType, ACrowdOfThePlayersColourJoinsWithoutAFight) {
  Build(Objects({Entry("enemyCrowd", 20, {{"amountEnemy", 8}, {"colorCrowned", "blue"}, {"typeCrowed", GetParam()}})}));
  GrowTo(5);
  CrownEnemy* friends = Find<CrownEnemy>();
  const std::vector<engine::Ref<Man>> recruits = friends->allMan;
  const float steering = Player::Ins->speed;
  ASSERT_EQ(Crowd().colorCrowned, friends->colorCrowned);

  ASSERT_TRUE(RunFor(5.0f, [&] { return !friends->actionUpdate; }));
  EXPECT_EQ(Count(), 13);
  EXPECT_EQ(CrowdLabel(), "13");
  EXPECT_FALSE(Crowd().actionUpdate.IsSet()) << "a join runs no encounter routine";
  EXPECT_EQ(Player::Ins->speed, steering) << "steering is never frozen";
  Frames(1);  // the enemy behaviour goes at the end of the join's frame
  for (const engine::Ref<Man>& recruit : recruits) {
    ASSERT_TRUE(recruit);
    EXPECT_EQ(recruit->transform().parent(), &Crowd().transform());
    EXPECT_EQ(recruit->gameObject().layer(), Man::kLayer);
    EXPECT_EQ(recruit->transform().localScale().z, 1.0f) << "mirrored on z from the enemy's -1";
    EXPECT_GT(glm::determinant(glm::mat3(recruit->meshRender->transform().localToWorldMatrix())), 0.0f)
        << "drawn unmirrored";
    EXPECT_EQ(recruit->meshRender->material, Crowd().material) << "recruits take the crowd material";
    EXPECT_EQ(recruit->gameObject().GetComponent<ManEnemy>(), nullptr);
    EXPECT_FALSE(recruit->gameObject().GetComponent<engine::Collider>()->isTrigger);
  }
  std::set<const CheckPos*> slots;
  for (const engine::Ref<Man>& member : Crowd().allMan) {
    ASSERT_TRUE(member->posCheck);
    EXPECT_EQ(member->posCheck->holder(), member.get());
    slots.insert(member->posCheck.get());
  }
  EXPECT_EQ(slots.size(), 13u) << "every member has a slot of its own";

  // The recruits run with the crowd and kill nobody.
  const float before = CrowdDistance();
  Seconds(2.0f);
  EXPECT_GT(CrowdDistance(), before + 10.0f);
  EXPECT_EQ(Count(), 13);
  EXPECT_EQ(LiveCount(), 13);
  for (const engine::Ref<Man>& recruit : recruits)
    EXPECT_LT(glm::distance(recruit->transform().position(), Crowd().transform().position()), 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Types, JoinByType, ::testing::Values("Crowed", "Single"),
                         test_support::CaseName());

struct ColourCase {
  nlohmann::json colour;
  bool joins;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.colour.dump();
}

class ColourMatch : public EnemyLevelTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourMatch, OnlyAnExactlyEqualColourJoins) {
  Build(Objects({Entry("enemyCrowd", 20, {{"amountEnemy", 4}, {"colorCrowned", GetParam().colour}})}));
  GrowTo(10);
  CrownEnemy* crowd = Find<CrownEnemy>();
  ASSERT_TRUE(RunFor(5.0f, [&] { return crowd->actionUpdate == nullptr; }));
  EXPECT_EQ(Count() == 14, GetParam().joins);
  EXPECT_EQ(Crowd().actionUpdate.IsSet(), !GetParam().joins) << "another colour starts a fight";
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourMatch,
                         ::testing::Values(ColourCase{"blue", true}, ColourCase{{0.0, 0.45, 0.70, 1.0}, true},
                                           ColourCase{{0.0, 0.45, 0.70, 0.99}, false},
                                           ColourCase{{0.01, 0.45, 0.70, 1.0}, false},
                                           ColourCase{"vermillion", false}),
                         test_support::CaseName());

// A pause holds the crowd for its time; a second pause started meanwhile joins the same routine,
// and the first to run out clears both.
TEST_F(EnemyLevelTest, DelayGameHoldsTheCrowdAndTheFirstTimerToExpireClearsEveryPause) {
  Build(Objects({}));
  GrowTo(3);
  Run();
  Frames(5);
  const float start = CrowdDistance();
  CrowdEncounters::DelayGame(Crowd(), 1.5f);
  Frames(30);
  CrowdEncounters::DelayGame(Crowd(), 1.5f);  // alone it would run until 2.0 s
  Frames(55);                                  // 1.42 s into the first pause
  EXPECT_EQ(CrowdDistance(), start);
  EXPECT_TRUE(Crowd().actionUpdate.IsSet());
  Frames(10);  // 1.58 s: the first timer has expired
  EXPECT_FALSE(Crowd().actionUpdate.IsSet());
  Frames(5);
  EXPECT_GT(CrowdDistance(), start);
}

}  // namespace
}  // namespace enemy_test
