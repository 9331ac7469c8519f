// The final grouping: the crowd merges into the giant, the giant walks to the final boss, and
// the blows of its fight animation decide the level at the third. The final boss is a test
// double of the grouping's interface whose trigger notices the giant as the real one's does.
#include <algorithm>
#include <vector>

#include "platform/graphics/Camera.h"
#include "crowd/CameraFollow.h"
#include "crowd/CrowdFixture.h"
#include "crowd/ManGiant.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "crowd/encounters/IGroupingBoss.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "platform/physics/Collider.h"
#include "support/CaseNames.h"
#include "support/FinalBossDouble.h"

namespace enemy_test {
namespace {

using test_support::FinalBossDouble;

// Carries the final grouping from the merge through the giant's walk to the deciding blow,
// checking each stage. The fixture lets a crowd run, places the boss double ahead of it and
// records the giant's scale and the label's height before anything grows. Tests then start the
// grouping and wait on visible state: members switched off, the boss no longer waiting, the
// giant's blow count. The waits must follow that order, since each stage begins where the one
// before it ends.
class GroupingTest : public EnemyLevelTest {
 protected:
  // A crowd of `members` running, and the final boss 14 units ahead of it.
  void Prepare(int members, int bossHealth) {
    Build(Objects({}));
    GrowTo(members);
    Run();
    Frames(10);
    giant = Crowd().manGiant.get();
    // ASSERT needs a function that returns void, which is why the fixture hands its objects over
    // through members.
    ASSERT_NE(giant, nullptr);
    startScale = giant->transform().localScale().x;
    const glm::vec3 crowd = Crowd().transform().position();
    engine::GameObject* object = engine::GameObject::Create("ObsBossFinal");
    object->transform().SetPosition({0.0f, 0.0f, crowd.z + 14.0f});
    auto* trigger = object->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 1.0f;
    boss = object->AddComponent<FinalBossDouble>();
    boss->health = bossHealth;
    engine::GameObject* point = engine::GameObject::Create("posCamera");
    // The camera point stands 9 units to the side and 7 up at the boss's depth, which gives a view
    // across the track.
    point->transform().SetPosition({9.0f, 7.0f, crowd.z + 14.0f});
    boss->posCamera = &point->transform();
    // The holder is kept by pointer, because the merge hangs it under the giant and it can then no
    // longer be found from the crowd.
    labelHolder = Crowd().txtAmount->transform().parent();
    // Measured relative to the crowd, so a later rise does not include any height of the track.
    labelStart = labelHolder->position().y - Crowd().transform().position().y;
  }

  bool Merged() const {
    // Merged members are switched off but may stay listed. An empty list counts as merged.
    for (const engine::Ref<Man>& member : Crowd().allMan)
      if (member->gameObject().activeSelf()) return false;
    return true;
  }

  ManGiant* giant = nullptr;
  FinalBossDouble* boss = nullptr;
  engine::Transform* labelHolder = nullptr;
  float startScale = 0.0f;
  float labelStart = 0.0f;
};

class Merge : public GroupingTest, public ::testing::WithParamInterface<int> {};

TEST_P(Merge, EveryMemberGrowsTheGiantUpToItsLargestSize) {
  const int n = GetParam();
  Prepare(n, 5);
  CrowdEncounters::GroupCrowdMan(Crowd(), *boss);
  // Checked before any frame runs, so these effects belong to the call itself and not to the
  // routine it starts.
  EXPECT_EQ(Player::Ins->speed, 0.0f) << "steering stops for good";
  EXPECT_TRUE(giant->gameObject().activeSelf());
  EXPECT_EQ(giant->health, n) << "the giant's health is the member count";
  const float distance = CrowdDistance();
  ASSERT_TRUE(RunFor(2.0f, [&] { return Merged(); })) << "no member takes longer than 1.5 s";
  EXPECT_EQ(CrowdDistance(), distance) << "the crowd does not advance while it merges";
  // The last member can vanish in the very frame that ends the wait; one more frame lets the
  // giant's size settle before it is read.
  Frames(1);
  // Each member adds 0.1 to the scale until 4.3. Ten members add 1.0, while 50 would add 5.0 and
  // run into the limit.
  const float expected = std::min(startScale + 0.1f * static_cast<float>(n), 4.3f);
  EXPECT_NEAR(giant->transform().localScale().x, expected, 1e-4f);
  EXPECT_EQ(giant->transform().localScale().y, giant->transform().localScale().x);
  EXPECT_EQ(labelHolder->parent(), &giant->transform()) << "the count label rides on the giant";
  // Subtracting the crowd's height and the starting offset leaves the rise alone: 1.0 for ten
  // members.
  const float rise = labelHolder->position().y - Crowd().transform().position().y - labelStart;
  if (n < 20) {
    EXPECT_NEAR(rise, 0.1f * static_cast<float>(n), 1e-3f);
  } else {
    // Steps of 0.1 can carry the label a little past 4.3, so heights from 4.29 to 4.51 are
    // accepted.
    EXPECT_NEAR(labelStart + rise, 4.4f, 0.11f) << "the label stops rising at 4.3";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Merge, ::testing::Values(1, 10, 27, 50),
                         test_support::CaseName());

struct DecisionCase {
  int members;
  int bossHealth;
  bool crowdWins;
};
void PrintTo(const DecisionCase& c, std::ostream* os) {
  *os << "members" << c.members << "_boss" << c.bossHealth;
}

class FinalFight : public GroupingTest, public ::testing::WithParamInterface<DecisionCase> {};

// The giant's health is the member count and must exceed the boss's: 11 against 10 wins, 10
// against 10 loses. One member against a boss with no health wins as well.
TEST_P(FinalFight, TheThirdBlowDecidesAndTiesGoToTheBoss) {
  const DecisionCase& c = GetParam();
  Prepare(c.members, c.bossHealth);
  // Watching starts before the grouping, so an ending raised too early is counted as well.
  crowd_test::EndWatch ends;
  CrowdEncounters::GroupCrowdMan(Crowd(), *boss);
  ASSERT_TRUE(RunFor(10.0f, [&] { return !boss->waiting; })) << "the giant walks to the boss";
  ASSERT_TRUE(RunFor(0.5f, [&] { return boss->Played(TypeAnimObs::Fight); }));
  EXPECT_FALSE(giant->navMesh->enabled()) << "the giant stops at the boss";
  EXPECT_TRUE(giant->animator->GetBool("Fight"));

  // Two blows only make noise.
  ASSERT_TRUE(RunFor(3.0f, [&] { return giant->soundBossCount() == 3; }));
  // The count runs one ahead of the blows: it reads 3 after the second and 4 after the third.
  EXPECT_EQ(ends.completions + ends.gameOvers, 0);
  EXPECT_FALSE(boss->Played(TypeAnimObs::Death));
  EXPECT_FALSE(boss->Played(TypeAnimObs::Happy));
  ASSERT_TRUE(RunFor(2.0f, [&] { return giant->soundBossCount() == 4; })) << "the third blow";
  EXPECT_EQ(boss->Played(TypeAnimObs::Death), c.crowdWins);
  EXPECT_EQ(boss->Played(TypeAnimObs::Happy), !c.crowdWins);
  // The winner cheers and the loser dies, so the giant's flag is the opposite of the boss's
  // animation.
  EXPECT_EQ(giant->animator->GetBool(c.crowdWins ? "Happy" : "Die"), true);
  EXPECT_EQ(boss->victoryShown, c.crowdWins);
  EXPECT_EQ(boss->labelHidden, c.crowdWins);
  EXPECT_EQ(ends.completions + ends.gameOvers, 0) << "the level ends when the camera has arrived";

  ASSERT_TRUE(RunFor(4.0f, [&] { return ends.completions + ends.gameOvers > 0; }));
  // Three more seconds give a second ending time to appear; the totals below allow exactly one.
  Seconds(3.0f);
  EXPECT_EQ(ends.completions, c.crowdWins ? 1 : 0);
  EXPECT_EQ(ends.gameOvers, c.crowdWins ? 0 : 1);
  if (c.crowdWins) {
    EXPECT_EQ(ends.lastReward, 150);
  }
  EXPECT_EQ(giant->soundBossCount(), 4) << "no blow after the decision";
}

INSTANTIATE_TEST_SUITE_P(Healths, FinalFight,
                         ::testing::Values(DecisionCase{10, 10, false}, DecisionCase{11, 10, true},
                                           DecisionCase{1, 0, true}, DecisionCase{3, 40, false}),
                         test_support::CaseName());

TEST_F(GroupingTest, TheCameraShowsTheGiantAndTheBossWholeFromTheSideOnceTheGiantIsComplete) {
  Prepare(6, 5);
  CrowdEncounters::GroupCrowdMan(Crowd(), *boss);
  CameraFollow* follow = world.FindObjectOfType<CameraFollow>();
  engine::Transform& camera = follow->transform();
  ASSERT_TRUE(RunFor(2.0f, [&] { return Merged(); }));
  // Gives the camera time to finish its move before the view is judged.
  Seconds(4.0f);
  const engine::Camera* lens = follow->gameObject().GetComponent<engine::Camera>();
  ASSERT_NE(lens, nullptr);
  // The giant's height follows its scale: at scale 2 it is 3.6 units. The same height is used
  // above the boss's foot point.
  const float giantHeight = 1.8f * Crowd().manGiant->transform().localScale().y;
  for (const glm::vec3& foot : {Crowd().manGiant->transform().position(), boss->BossPosition()})
    for (const glm::vec3& point : {foot, foot + glm::vec3(0.0f, giantHeight, 0.0f)}) {
      const glm::vec3 seen = lens->WorldToViewportPoint(point);
      // A positive z means the point is in front of the camera; without this, a point behind it
      // could still give x and y inside the view. The other bounds keep a margin of 5% at the
      // edges.
      EXPECT_GT(seen.z, 0.0f);
      EXPECT_GT(seen.x, 0.05f);
      EXPECT_LT(seen.x, 0.95f);
      EXPECT_GT(seen.y, 0.05f);
      EXPECT_LT(seen.y, 0.95f);
    }
  // Euler angles are compared in the 0 to 360 range, where -90 reads as 270.
  EXPECT_NEAR(camera.eulerAngles().y, 270.0f, 0.5f) << "across the straight track, turned to -90 degrees";
}

TEST_F(GroupingTest, StartsWithALongVibrationAndTheGiantSoundThatStopsWhenTheGiantWalks) {
  Prepare(8, 5);
  Sounds();
  level_test::DeviceRecorder device;
  CrowdEncounters::GroupCrowdMan(Crowd(), *boss);
  // Comparing the whole list also rules out a second vibration; the one entry is true for a long
  // one.
  EXPECT_EQ(device.vibrations, std::vector<bool>{true});
  EXPECT_TRUE(Playing("giant"));
  ASSERT_TRUE(RunFor(2.0f, [&] { return Merged(); }));
  Frames(2);
  EXPECT_FALSE(Playing("giant"));
  EXPECT_TRUE(giant->animator->GetBool("Run"));
  // A distance still to go shows that the giant has a destination and has not reached it yet.
  EXPECT_GT(giant->navMesh->remainingDistance(), 0.0f);
}

// Traps and chasers take what they touch on the crowd-member layer through RemoveMan; the giant
// is on that layer but is not a member, so it stays and still reaches the boss (were it taken,
// the level would wait for it for ever).
TEST_F(GroupingTest, TheGiantCannotBeTakenLikeAMember) {
  Prepare(6, 5);
  CrowdEncounters::GroupCrowdMan(Crowd(), *boss);
  ASSERT_TRUE(RunFor(2.0f, [&] { return Merged(); }));
  level_test::GameOverWatch overs;
  // The giant is passed in as a member would be. The call must neither switch it off nor count as
  // losing the last member.
  Crowd().RemoveMan(giant);
  EXPECT_TRUE(giant->gameObject().activeSelf());
  EXPECT_EQ(overs.count, 0);
  EXPECT_TRUE(RunFor(5.0f, [&] { return !boss->waiting; })) << "the giant walks on to the boss";
}

}  // namespace
}  // namespace enemy_test
