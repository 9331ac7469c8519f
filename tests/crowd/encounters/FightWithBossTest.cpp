// The charge at a mid-level boss. The boss is a test double of the fight's interface whose
// trigger follows the boss's contact rule: a point of health per member that reaches it, the
// member killed (or, in the boss's colour, a member added at the boss).
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "crowd/PoolGame.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "crowd/encounters/IObsBoss.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "platform/physics/Collider.h"

namespace enemy_test {
namespace {

// Runs the boss fight from its start until the crowd's encounter routine is cleared, and checks
// what it leaves behind. The fixture puts the double ahead of a running crowd; members that touch
// its trigger cost it health, and the fight reads that health back through the interface. The
// double also records the calls the fight makes on it, so the tests can check the shown health,
// animations and agent afterwards. Starting the fight changes the player's steering speed, so the
// fixture saves that speed beforehand.
class BossDouble : public engine::Component, public IObsBoss {
  ENGINE_COMPONENT(BossDouble)
 public:
  int health = 10;
  glm::vec4 colorBoss{1.0f};
  std::vector<TypeAnimObs> anims;
  int shownHealth = -1;
  bool agentDisabled = false;

  int BossHealth() const override { return health; }
  glm::vec4 BossColor() const override { return colorBoss; }
  glm::vec3 BossPosition() const override { return transform().position(); }
  void ShowBossHealth(int value) override { shownHealth = value; }
  void PlayAnim(TypeAnimObs anim) override { anims.push_back(anim); }
  void DisableBossAgent() override { agentDisabled = true; }
  void HideBoss() override { gameObject().SetActive(false); }

  void OnTriggerEnter(engine::Collider& other) override {
    // The layer is compared first, so the component is looked up just for colliders on the member
    // layer; others give null and are ignored below.
    Man* man = other.gameObject().layer() == Man::kLayer ? other.gameObject().GetComponent<Man>() : nullptr;
    CrowedCtrl* crowd = CrowedCtrl::Ins;
    // A dead member must not pay twice, and a boss at zero must not go negative when several
    // members touch it in one frame.
    if (!man || man->isDead() || !crowd || health <= 0) return;
    // Whichever branch runs, one accepted contact costs one point. With health 4 in the boss's
    // colour, that adds 4 members.
    if (crowd->colorCrowned == colorBoss) crowd->IncreCrowedInPositon(1, transform().position());
    else crowd->RemoveManImm(man);
    --health;
  }
  bool Played(TypeAnimObs anim) const { return std::find(anims.begin(), anims.end(), anim) != anims.end(); }
};

class BossFightTest : public EnemyLevelTest {
 protected:
  void Prepare(int members, int health, const glm::vec4& colour) {
    Build(Objects({}));
    Sounds();
    GrowTo(members);
    Run();
    Frames(5);
    engine::GameObject* object = engine::GameObject::Create("ObsBoss");
    // Six units ahead leaves the crowd short of the trigger, whose radius is 0.8, so the fight is
    // started by the test's call and not by a first contact.
    object->transform().SetPosition({0.0f, 0.0f, Crowd().transform().position().z + 6.0f});
    auto* trigger = object->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.8f;
    boss = object->AddComponent<BossDouble>();
    boss->health = health;
    boss->colorBoss = colour;
    // Read before the fight sets the speed to 0; the tests compare with it to see that steering is
    // restored.
    steering = Player::Ins->speed;
  }

  // Runs the fight to its end; records which fight sound played.
  bool FightToTheEnd() {
    CrowdEncounters::FightWithBoss(Crowd(), *boss);
    // False means the routine was still set after 20 seconds. The sounds are latched while it
    // runs, because a fight sound may have stopped by the time the fight is over.
    return RunFor(20.0f, [&] {
      heardDieByBoss = heardDieByBoss || Playing("DieByBoss");
      heardDown = heardDown || Playing("Down");
      return !Crowd().actionUpdate.IsSet();
    });
  }

  BossDouble* boss = nullptr;
  float steering = 0.0f;
  bool heardDieByBoss = false;
  bool heardDown = false;
};

TEST_F(BossFightTest, MembersLeftWhenTheBossIsDownWinTheFight) {
  // Twelve members against 5 points of health should leave 12 - 5 = 7.
  Prepare(12, 5, Vermillion());
  level_test::GameOverWatch overs;
  engine::LogCapture log;
  CrowdEncounters::FightWithBoss(Crowd(), *boss);
  // No frame has run since the call, so these checks cover what the fight sets up at once. That is
  // why this test does not use FightToTheEnd, which would run past this state.
  EXPECT_EQ(Player::Ins->speed, 0.0f);
  EXPECT_EQ(boss->shownHealth, 5);
  for (const engine::Ref<Man>& member : Crowd().allMan) EXPECT_EQ(member->navMeshAgent()->speed(), 5.0f);
  ASSERT_TRUE(RunFor(20.0f, [&] {
    heardDown = heardDown || Playing("Down");
    return !Crowd().actionUpdate.IsSet();
  }));
  EXPECT_TRUE(LoggedLine(log, "Win"));
  EXPECT_EQ(overs.count, 0);
  EXPECT_EQ(Count(), 7) << "one member per point of health, purged";
  EXPECT_EQ(LiveCount(), 7);
  EXPECT_EQ(Player::Ins->speed, steering);
  EXPECT_FALSE(boss->gameObject().activeSelf());
  EXPECT_TRUE(boss->agentDisabled);
  EXPECT_TRUE(heardDown) << "another colour: the fight sound is Down";
  EXPECT_FALSE(Playing("Down")) << "and it stops with the fight";
  // The pooled man supplies the expected speed. The check that it exceeds 2 keeps the comparison
  // below from passing on a speed of zero.
  const float running = PoolGame::Ins()->objMan->navMeshAgent()->speed();
  ASSERT_GT(running, 2.0f);
  for (const engine::Ref<Man>& member : Crowd().allMan) {
    engine::NavAgent* agent = member->navMeshAgent();
    EXPECT_TRUE(agent->enabled());
    EXPECT_EQ(agent->speed(), running) << "members run at the speed they were made with again";
    EXPECT_EQ(agent->radius(), 0.1f);
  }
  // The path follower has been moved up to the boss's depth, so the crowd resumes from where it
  // fought instead of jumping back.
  EXPECT_NEAR(Crowd().pathFollower->transform().position().z, boss->transform().position().z, 0.05f);
  const float at = CrowdDistance();
  Seconds(2.0f);
  EXPECT_GT(CrowdDistance(), at);
  // The members keep up with the running crowd instead of trailing behind it.
  for (const engine::Ref<Man>& member : Crowd().allMan)
    EXPECT_LT(glm::distance(member->transform().position(), Crowd().transform().position()), 2.0f);
}

TEST_F(BossFightTest, ACrowdThatRunsOutLosesOnce) {
  // Six members reach a boss with 20 points, so it ends with 20 - 6 = 14 and nobody is left to go
  // on.
  Prepare(6, 20, Vermillion());
  level_test::GameOverWatch overs;
  engine::LogCapture log;
  ASSERT_TRUE(FightToTheEnd());
  EXPECT_EQ(overs.count, 1);
  EXPECT_TRUE(LoggedLine(log, "Lose"));
  EXPECT_TRUE(boss->Played(TypeAnimObs::Happy));
  EXPECT_TRUE(boss->gameObject().activeSelf()) << "a boss with health left stays";
  EXPECT_EQ(boss->health, 14);
  EXPECT_EQ(Player::Ins->speed, steering);
}

TEST_F(BossFightTest, InTheBossesColourEachContactAddsAMember) {
  // Five members plus one for each of the 4 points give 9.
  Prepare(5, 4, Blue());
  ASSERT_TRUE(FightToTheEnd());
  EXPECT_EQ(Count(), 9);
  EXPECT_TRUE(heardDieByBoss);
  EXPECT_FALSE(heardDown);
}

}  // namespace
}  // namespace enemy_test
