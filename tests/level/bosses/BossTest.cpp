// The mid-level boss, the final boss and the stairs, in level scenes built from inline level
// files: the boss's health and shrinking per contact, its animations, the final fight decided at
// the giant's third blow, and the stairs' jump heights.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "crowd/LevelScene.h"
#include "crowd/ManGiant.h"
#include "level/entries/BossEntries.h"
#include "level/bosses/ObsBoss.h"
#include "level/bosses/ObsBossFinal.h"
#include "level/bosses/StairJump.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "seams/Seams.h"

namespace boss_test {
namespace {

// Puts bosses and stairs through scripted contacts or whole runs and checks the health, label,
// animation and survivors that result. The fixture's constructor registers the boss kinds, which
// has to happen before a test builds a level that uses them. From there a test either touches
// single members against an object while the level stands still, or starts the run and steps
// frames until a condition holds. The list of live members is gathered afresh at each call, so
// counts taken between contacts follow every death and join.
class BossTest : public enemy_test::EnemyLevelTest {
 protected:
  BossTest() { RegisterBossEntries(); }

  // A crowd of `members` (the level paused) and a boss far enough ahead not to be charged.
  ObsBoss& BossScene(int members, int health) {
    // The boss's colour must differ from the crowd's for contacts to kill; a test that wants joins
    // overwrites colorBoss afterwards.
    Build({{{"kind", "boss"}, {"distance", 60}, {"health", health}, {"colorBoss", "reddish_purple"}}});
    GrowTo(members);
    ObsBoss* boss = Find<ObsBoss>();
    // A throw is used because googletest's fatal assertions return without a value, which a
    // function returning a reference cannot do.
    if (!boss) throw std::runtime_error("no boss in the scene");
    return *boss;
  }

  // Members that are not dead.
  static std::vector<Man*> Live() {
    std::vector<Man*> live;
    // An entry may be an empty reference or point to a dead man that is still listed, so both are
    // checked before it counts.
    for (const engine::Ref<Man>& entry : Crowd().allMan)
      if (Man* man = entry.get(); man && !man->isDead()) live.push_back(man);
    return live;
  }
  static int LiveCount() { return static_cast<int>(Live().size()); }
};

TEST_F(BossTest, ContactsOfAnotherColourKillAndCountHealthDownThenTheBossDies) {
  ObsBoss& boss = BossScene(15, 10);
  EXPECT_EQ(boss.initHealth(), 10);
  EXPECT_EQ(boss.txt->text, "10");
  EXPECT_EQ(boss.txt->color, boss.colorBoss);
  // The first contact leaves health 9, label "10" and 14 live members; the tenth leaves health 0,
  // label "1" and 5 live.
  for (int contact = 1; contact <= 10; ++contact) {
    // The front member is looked up again for each contact, because the one used before has just
    // died.
    Touch(*Live().front(), boss);
    EXPECT_EQ(boss.health, 10 - contact);
    EXPECT_EQ(boss.txt->text, std::to_string(11 - contact)) << "the label shows the health before the hit";
    EXPECT_EQ(LiveCount(), 15 - contact);
  }
  // Health 0 alone does not end the fight: the boss stays active until one more contact arrives.
  EXPECT_EQ(boss.animCurr(), TypeAnimObs::Fight);
  EXPECT_TRUE(boss.activeObs);

  Touch(*Live().front(), boss);  // health 0: this contact kills the boss, not the member
  EXPECT_EQ(boss.animCurr(), TypeAnimObs::Death);
  EXPECT_FALSE(boss.activeObs);
  EXPECT_EQ(boss.txt->text, "0");
  EXPECT_EQ(LiveCount(), 5);
  EXPECT_TRUE(boss.animatorBoss->GetBool("Die"));

  Touch(*Live().front(), boss);  // inert
  EXPECT_EQ(LiveCount(), 5);
  EXPECT_EQ(boss.health, 0);
}

TEST_F(BossTest, ContactsOfTheBossColourAddAMemberInstead) {
  ObsBoss& boss = BossScene(5, 10);
  // Taking over the crowd's colour turns the same contact into a join. Health still falls by one
  // each time, so three contacts give 8 members and health 7.
  boss.colorBoss = Crowd().colorCrowned;
  for (int contact = 1; contact <= 3; ++contact) {
    Touch(*Live().front(), boss);
    EXPECT_EQ(LiveCount(), 5 + contact);
    EXPECT_EQ(boss.health, 10 - contact);
  }
}

TEST_F(BossTest, ShrinksFromHealthFiftyDownToAFifthOfUnitSize) {
  ObsBoss& boss = BossScene(1, 10);
  struct Case {
    int health;
    float scaleBefore;
    float scaleAfter;
  };
  // One call takes 0.015 off the scale, as in 1.0 to 0.985. The smallest size is tested before the
  // step and not after it, so 0.21 may end at 0.195, below 0.2; a scale at or under 0.2 is set to
  // 0.2. Health 50 is the highest that shrinks.
  const Case cases[] = {
      {51, 1.0f, 1.0f},       // too strong to shrink
      {50, 1.0f, 0.985f},
      {1, 0.5f, 0.485f},
      {10, 0.21f, 0.195f},    // still longer than (0.2, 0.2, 0.2): one more step
      {10, 0.2f, 0.2f},       // not longer: set to the smallest size
      {10, 0.1f, 0.2f},
  };
  // All cases share one boss, so both health and scale are overwritten before each call and no
  // case inherits the result of the one before.
  for (const Case& c : cases) {
    boss.health = c.health;
    boss.transform().SetLocalScale(glm::vec3(c.scaleBefore));
    boss.UpdateSizeBoss();
    const glm::vec3 after = boss.transform().localScale();
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(after[axis], c.scaleAfter, 1e-5f) << "health " << c.health << ", scale " << c.scaleBefore;
  }
}

TEST_F(BossTest, AnAnimationRequestedTwiceSetsItsParameterOnceAndIdleSetsNothing) {
  ObsBoss& boss = BossScene(1, 10);
  engine::Animator& animator = *boss.animatorBoss;
  // Every parameter has to start false, or a true value later would not prove that PlayAnim set
  // it.
  for (const char* name : {"Run", "Join", "Fight", "Happy", "Die"}) EXPECT_FALSE(animator.GetBool(name)) << name;
  boss.PlayAnim(TypeAnimObs::Fight);
  EXPECT_TRUE(animator.GetBool("Fight"));
  // The parameter changes at once, but the animator needs frames to move to the matching state.
  Frames(2);
  EXPECT_EQ(animator.currentStateName(), "Fight");
  // Clearing the parameter by hand makes a second write visible: if the repeated request set it
  // again, the next check would read true.
  animator.SetBool("Fight", false);
  boss.PlayAnim(TypeAnimObs::Fight);  // the same request again: nothing
  EXPECT_FALSE(animator.GetBool("Fight"));
  // Idle is still recorded as the current animation, although no parameter changes and the
  // animator keeps its state.
  boss.PlayAnim(TypeAnimObs::Idle);
  EXPECT_EQ(boss.animCurr(), TypeAnimObs::Idle);
  Frames(2);
  EXPECT_EQ(animator.currentStateName(), "Fight") << "Idle sets nothing, so the boss stays in its fight";
}

TEST_F(BossTest, TheFinalBossKnowsNoJoin) {
  Build({{{"kind", "finalBoss"}, {"distance", 100}}});
  ObsBossFinal& boss = *Find<ObsBossFinal>();
  boss.PlayAnim(TypeAnimObs::Join);
  EXPECT_FALSE(boss.animatorBoss->GetBool("Join"));
  // Happy is requested after the ignored Join to show that the boss still accepts animations it
  // does know.
  boss.PlayAnim(TypeAnimObs::Happy);
  EXPECT_TRUE(boss.animatorBoss->GetBool("Happy"));
}

TEST_F(BossTest, ACrowdChargesTheBossAndGoesOnWithTheSurvivors) {
  Build({{{"kind", "boss"}, {"distance", 40}, {"health", 6}, {"colorBoss", "reddish_purple"}}});
  GrowTo(14);
  Run();
  // The target of 60 lies 20 beyond the boss, so the crowd can only get there once the fight is
  // over. A crowd that stays stuck fails here instead of looping forever.
  ASSERT_TRUE(RunFor(20.0f, [&] { return CrowdDistance() > 60.0f; }));
  // Health 6 takes six contacts to reach 0, each costing a member: 14 - 6 = 8.
  EXPECT_EQ(Count(), 8) << "six members fell on the boss; the seventh contact killed it and survived";
  // The dead boss is switched off and not destroyed, so it can still be found and asked for its
  // state.
  EXPECT_FALSE(Find<ObsBoss>()->gameObject().activeSelf());
}

// The giant's health is the number of members merged into it; ties go to the boss.
TEST_F(BossTest, TheFinalFightIsDecidedAtTheThirdBlow) {
  struct Case {
    int members;
    bool wins;
  };
  // The two cases sit on either side of the boundary for a boss of health 10: 10 members tie and
  // lose, 11 win by one.
  for (const Case c : {Case{10, false}, Case{11, true}}) {
    SCOPED_TRACE(std::to_string(c.members) + " members");
    int completed = 0;
    // Completions are counted, not just flagged, so that a fight reporting its result twice would
    // also fail.
    const int watch = GameMananger::actionCompleteGame.Add([&](int) { ++completed; });
    level_test::GameOverWatch overs;
    Build({{{"kind", "finalBoss"}, {"distance", 40}, {"health", 10}}});
    GrowTo(c.members);
    ObsBossFinal& boss = *Find<ObsBossFinal>();
    Run();
    ASSERT_TRUE(RunFor(40.0f, [&] { return completed > 0 || overs.count > 0; }));
    // The listener writes to this round's local counter, so it must not stay registered once the
    // round is over.
    GameMananger::actionCompleteGame.Remove(watch);
    ManGiant* giant = Crowd().manGiant.get();
    ASSERT_NE(giant, nullptr);
    EXPECT_EQ(giant->health, c.members);
    EXPECT_EQ(giant->soundBossCount(), 4) << "decided at the third blow";
    EXPECT_FALSE(boss.activeObs) << "the giant reached the boss";
    // Just one of the two outcomes may be reported: a win gives one completion and no game over, a
    // loss the reverse.
    EXPECT_EQ(completed, c.wins ? 1 : 0);
    EXPECT_EQ(overs.count, c.wins ? 0 : 1);
    // The giant's arrival check asks for Fight every frame; the ending state holds.
    Frames(30);
    EXPECT_EQ(boss.animatorBoss->GetBool("Die"), c.wins);
    EXPECT_EQ(boss.animatorBoss->GetBool("Happy"), !c.wins);
    EXPECT_EQ(boss.animatorBoss->currentStateName(), c.wins ? "Die" : "Happy");
    EXPECT_EQ(boss.effVictory->activeSelf(), c.wins);
    // The health label's parent is hidden when the boss dies and stays shown when it wins.
    EXPECT_EQ(boss.txt->transform().parent()->gameObject().activeSelf(), !c.wins);
    // The finished scene is replaced by an empty one, and a step of zero time follows, so the next
    // round's searches do not meet this round's boss and giant.
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
  }
}

TEST_F(BossTest, StairJumpHeightsVaryPerMemberWithinTheirRange) {
  Build({{{"kind", "stairs"}, {"distance", 60}, {"yHeight", 2.0}, {"duration", 1.0}}});
  Sounds();
  GrowTo(8);
  StairJump& stairs = *Find<StairJump>();
  // The list is taken once because peaks is matched to it by index; stairs kill nobody, so the
  // pointers stay valid through the loop.
  std::vector<Man*> members = Live();
  std::vector<float> peaks(members.size(), 0.0f);
  for (Man* man : members) Touch(*man, stairs);
  // The 70 frames have to cover the whole jump of duration 1, since every member is expected back
  // at height 0 afterwards.
  for (int frame = 0; frame < 70; ++frame) {
    for (size_t i = 0; i < members.size(); ++i)
      peaks[i] = std::max(peaks[i], members[i]->transform().localPosition().y);
    Step();
  }
  for (size_t i = 0; i < members.size(); ++i) {
    // With yHeight 2 a peak may lie from 1.5 to 3.8. The extra 0.05 at each end allows for
    // sampling and rounding.
    EXPECT_GE(peaks[i], 2.0f - 0.5f - 0.05f) << "member " << i;
    EXPECT_LE(peaks[i], 2.0f + 1.8f + 0.05f) << "member " << i;
    EXPECT_NEAR(members[i]->transform().localPosition().y, 0.0f, 1e-3f) << "landed";
  }
  // Equal jumps would pass the range checks above, so the highest and lowest peak must also differ
  // noticeably.
  EXPECT_GT(*std::max_element(peaks.begin(), peaks.end()) - *std::min_element(peaks.begin(), peaks.end()), 0.05f);
  EXPECT_TRUE(Heard("jump"));
}

// The enemy-crowd level (EnemyRunLevel.json) ends in a final boss; an unsteered crowd reaches it
// with ten members. Its health as written (9) loses to them; one more (a tie) beats them.
TEST_F(BossTest, AFinalBossFallsToTheCrowdThatReachesItAndWinsATie) {
  std::string error;
  const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
  ASSERT_EQ(error, "");
  const std::filesystem::path file = std::filesystem::path(THRONG_SOURCE_DIR) / "tests/level/enemies/EnemyRunLevel.json";
  const LevelLoadResult loaded = LoadLevelFile(file, levelTemplate);
  ASSERT_NE(loaded.level, nullptr) << loaded.error;
  // The loaded level is built twice. Ten members meet health 9 in the first round and win; in the
  // second, health 10 makes a tie and they lose.
  for (const int extra : {0, 1}) {
    SCOPED_TRACE("health + " + std::to_string(extra));
    int completed = 0;
    const int watch = GameMananger::actionCompleteGame.Add([&](int) { ++completed; });
    level_test::GameOverWatch overs;
    BuildLevelScene(world.activeScene(), *loaded.level);
    Frames(1);
    ObsBossFinal* boss = Find<ObsBossFinal>();
    ASSERT_NE(boss, nullptr);
    // The outcomes below depend on the health written in the level file, so a change there shows
    // up here first.
    EXPECT_EQ(boss->health, 9);
    boss->health += extra;
    Run();
    ASSERT_TRUE(RunFor(90.0f, [&] { return completed > 0 || overs.count > 0; }));
    GameMananger::actionCompleteGame.Remove(watch);
    EXPECT_EQ(Crowd().manGiant->health, 10);
    EXPECT_EQ(completed, extra == 0 ? 1 : 0);
    EXPECT_EQ(overs.count, extra == 0 ? 0 : 1);
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
  }
}

// The final boss is the final fight the crowd's development key A asks for, while it exists.
TEST_F(BossTest, DevelopmentKeyAMergesTheCrowdAgainstTheFinalBossWhileItLives) {
  Build({{{"kind", "finalBoss"}, {"distance", 60}, {"health", 10}}});
  GrowTo(4);
  Run();
  ObsBossFinal* boss = Find<ObsBossFinal>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(Seams::Get().finalFight.provider(), boss);
  // The key merges the crowd at once, while the boss is still far ahead; all four members go into
  // the giant's health.
  world.inputQueue().KeyPress(engine::Key::A);
  Frames(1);
  EXPECT_TRUE(Crowd().manGiant->gameObject().activeSelf());
  EXPECT_EQ(Crowd().manGiant->health, 4);
  // Destruction is given a frame to take effect, after which the boss must have withdrawn itself
  // as the final fight.
  engine::Destroy(&boss->gameObject());
  Frames(1);
  EXPECT_FALSE(Seams::Get().finalFight.plugged());
}

TEST_F(BossTest, BadBossEntriesAreRefusedWithTheirField) {
  struct Case {
    nlohmann::json entry;
    std::string field;
  };
  // Each entry has one bad field, and the error must give its full path. The misspelt "helth"
  // shows that unknown names are refused and not silently ignored.
  const Case cases[] = {
      {{{"kind", "boss"}, {"distance", 30}, {"health", -1}}, "objects.0.health"},
      {{{"kind", "finalBoss"}, {"distance", 30}, {"helth", 5}}, "objects.0.helth"},
      {{{"kind", "finalBoss"}, {"distance", 30}, {"cameraPoint", {0, 80, 0}}}, "objects.0.cameraPoint"},
      {{{"kind", "stairs"}, {"distance", 30}, {"duration", 0}}, "objects.0.duration"},
      {{{"kind", "boss"}, {"distance", 30}, {"colorBoss", "mauve"}}, "objects.0.colorBoss"},
  };
  for (const Case& c : cases) {
    const LevelLoadResult loaded = Parse({{"objects", {c.entry}}});
    EXPECT_EQ(loaded.level, nullptr) << c.entry.dump();
    EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
  }
}

}  // namespace
}  // namespace boss_test
