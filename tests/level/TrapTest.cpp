// Traps met by a real crowd: the one-shot and always-active rules, deaths in bursts, the
// contact rule's filters, path traps, the trap that waits for the crowd, knives and hammers.
#include <cmath>

#include "LevelObjectFixture.h"
#include "level/build/TrapObjects.h"
#include "level/traps/HammerSound.h"
#include "level/traps/ObsActiveInDistance.h"
#include "level/traps/ObsHammer.h"
#include "level/traps/ObsHole.h"
#include "level/traps/ObsKnife.h"
#include "level/traps/ObsSawPath.h"
#include "level/traps/ObsSortMan.h"
#include "platform/anim/Animator.h"
#include "support/CaseNames.h"

namespace level_test {
namespace {

using nlohmann::json;

// --- Once or always -------------------------------------------------------------------------

struct RuleCase {
  // Also the name under which the case is printed.
  const char* kind;
  // The fields that are special to the kind; TrapRules::Entry adds the common ones.
  json fields;
  bool trapSound;  // dies with the trap-death sound ("Die Trap" in the log)
};

// GoogleTest finds this overload by the argument's type and prints the kind instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.kind; }

// Joins the level fixture with the test parameter, so the tests below run once for each RuleCase.
class TrapRules : public LevelObjectTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  // The parameter is const and shared by the tests, so its fields are copied before the rule is
  // added. The trap stands at 10, ahead of the paused crowd, and RunUntil(16) later carries the
  // crowd 6 units past it.
  json Entry(const char* rule) const {
    json entry = GetParam().fields;
    entry["kind"] = GetParam().kind;
    entry["distance"] = 10;
    entry["typeActiveTrap"] = rule;
    return entry;
  }
};

// One death must use the trap up: of ten members nine remain and the level is not lost.
TEST_P(TrapRules, AOneShotTrapKillsOneMemberAndLetsTheRestPass) {
  Sounds();
  engine::LogCapture log;
  GameOverWatch over;
  Build(json::array({Entry("OneActive")}));
  // The crowd grows while the level is paused, so it meets the trap complete and in formation.
  GrowTo(10);
  RunUntil(16.0f);
  EXPECT_EQ(Count(), 9);
  EXPECT_EQ(over.count, 0);
  EXPECT_EQ(log.Count("Die Trap"), GetParam().trapSound ? 1 : 0);
}

// The trap stays active after a death, so all ten die. The loss has to be reported once, not once
// for each death.
TEST_P(TrapRules, AnAlwaysActiveTrapKillsEveryMemberThatCrossesItAndLosesTheLevelOnce) {
  GameOverWatch over;
  Build(json::array({Entry("AllawaysActive")}));
  GrowTo(10);
  // With the crowd gone the distance may never reach 16; the default limit of 30 seconds, or 1800
  // frames, then ends the loop. RunUntil leaves isOverGame alone, so it can be checked below.
  RunUntil(16.0f);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(over.count, 1);
  EXPECT_TRUE(GameMananger::isOverGame);
}

// The two tests run for the four kinds. Of these only the hole is expected to log the trap death.
INSTANTIATE_TEST_SUITE_P(Kinds, TrapRules,
                         ::testing::Values(RuleCase{"thorns", json::object(), false},
                                           RuleCase{"hole", {{"radius", 1.5}}, true},
                                           RuleCase{"sortMan", json::object(), false},
                                           RuleCase{"rollBlock", json::object(), false}),
                         test_support::CaseName());

// --- Bursts of deaths and the contact rule's filters ----------------------------------------

TEST_F(LevelObjectTest, ATrapOpeningUnderTheWholeCrowdKillsItInOneFrame) {
  // The hole is built at 100, far from the crowd, so the members can gather first. Moving it onto
  // them then makes all the contacts start together.
  GameOverWatch over;
  Build(json::array({{{"kind", "hole"}, {"distance", 100}, {"radius", 5}, {"typeActiveTrap", "AllawaysActive"}}}));
  GrowTo(30);
  std::vector<Man*> members;
  // The pointers are collected beforehand because allMan is empty after the deaths. The members
  // themselves go back to the pool, so they can still be asked whether they died.
  for (const auto& member : Crowd().allMan) members.push_back(member.get());
  ObsHole* hole = Find<ObsHole>();
  hole->transform().SetPosition(Crowd().transform().position());
  Frames(1);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(over.count, 1);
  for (Man* member : members) EXPECT_TRUE(member->isDead());
  // The pool must be back at its initial size. A member returned twice would make it larger and
  // one forgotten would make it smaller.
  EXPECT_EQ(Crowd().poolGame->mans.size(), static_cast<size_t>(Crowd().poolGame->initMan))
      << "every member is back in the pool";
}

// Each part offers the hole something it must ignore. The hole is one-shot, so activeObs still
// being true shows that nothing has used it up.
TEST_F(LevelObjectTest, DeadMembersOtherLayersAndObjectsWithoutAMemberAreIgnored) {
  Build(json::array({{{"kind", "hole"}, {"distance", 60}, {"radius", 2}, {"typeActiveTrap", "OneActive"}}}));
  GrowTo(5);
  ObsHole* hole = Find<ObsHole>();

  Man* dead = Crowd().allMan[4].get();
  Crowd().RemoveMan(dead);
  ASSERT_TRUE(dead->isDead());
  // The handler is called directly, so the check does not depend on whether the contact step still
  // reports a member that has left the crowd.
  hole->OnTriggerEnter(*dead->gameObject().GetComponent<engine::Collider>());
  EXPECT_TRUE(hole->activeObs) << "a dead member does not use up a one-shot trap";

  Man* elsewhere = Crowd().allMan[0].get();
  // The layer has to change before Touch, which moves the member and runs the frame with the
  // contact step.
  elsewhere->gameObject().SetLayer(0);
  Touch(*elsewhere, *hole);
  EXPECT_FALSE(elsewhere->isDead());
  elsewhere->gameObject().SetLayer(Man::kLayer);

  // It has the members' layer and a collider but no Man, so it gets past the layer filter and must
  // be stopped by the search for a member.
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  stranger->SetLayer(Man::kLayer);
  stranger->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  stranger->transform().SetPosition(hole->transform().position());
  Frames(1);
  EXPECT_TRUE(hole->activeObs);
  // Of the five members only the one removed by hand is missing.
  EXPECT_EQ(Count(), 4);
}

// Both traps stand at distance 10, so a member can be inside both at once. The second contact must
// find it dead and do nothing, or deaths and the loss could be counted twice.
TEST_F(LevelObjectTest, OverlappingTrapsKillEachMemberOnce) {
  GameOverWatch over;
  const json hole = {{"kind", "hole"}, {"distance", 10}, {"radius", 1.5}, {"typeActiveTrap", "AllawaysActive"}};
  const json thorns = {{"kind", "thorns"}, {"distance", 10}, {"typeActiveTrap", "AllawaysActive"}};
  Build(json::array({hole, thorns}));
  GrowTo(12);
  RunUntil(16.0f);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(over.count, 1);
}

// --- Path traps -----------------------------------------------------------------------------

TEST_F(LevelObjectTest, TwoPathTrapsPlacedAlikeWaitIndependentRandomDelays) {
  // The same entry is used twice, so the drawn delay is all that can set the two saws apart.
  const json saw = {{"kind", "saw"}, {"distance", 60}, {"path", {{-2, 0, 0}, {2, 0, 0}}}};
  Build(json::array({saw, saw}));
  std::vector<ObsSawPath*> saws = FindAll<ObsSawPath>();
  ASSERT_EQ(saws.size(), 2u);
  std::vector<int> startFrames;
  for (ObsSawPath* trap : saws) {
    // The frame run in Build may already have taken 1/60 second off the delay, so a draw close to
    // 0 can show slightly below it.
    EXPECT_GE(trap->delay, -1.0f / 60.0f);
    EXPECT_LE(trap->delay, 3.0f);
  }
  EXPECT_NE(saws[0]->delay, saws[1]->delay);
  const glm::vec3 start = saws[0]->splinePath->PointAtDistance(0.0f);
  EXPECT_EQ(saws[0]->transform().position(), start) << "parked at the path start while waiting";
  // -1 stands for a saw that has not moved yet; the loop stores the first frame of movement and
  // then leaves the value alone.
  int frames[2] = {-1, -1};
  // 200 frames are about 3.3 seconds, more than the longest delay of 3, so both saws must have
  // started by the end.
  for (int frame = 1; frame <= 200; ++frame) {
    Frames(1);
    for (int i = 0; i < 2; ++i)
      if (frames[i] < 0 && saws[static_cast<size_t>(i)]->distanceTravelled() > 0.0f) frames[i] = frame;
  }
  EXPECT_GT(frames[0], 0);
  EXPECT_GT(frames[1], 0);
  EXPECT_NE(frames[0], frames[1]);
}

TEST_F(LevelObjectTest, APathTrapSpinsAndTravelsAfterItsDelayAndAZeroDelayCostsOneFrame) {
  const json saw = {{"kind", "saw"},
                    {"distance", 60},
                    {"path", {{-2, 0, 0}, {2, 0, 0}}},
                    {"endOfPathInstruction", "Reverse"},
                    {"speed", 2},
                    {"rotation", {90, 0, 0}}};
  Build(json::array({saw}));
  ObsSawPath* trap = Find<ObsSawPath>();
  // Set after Build, in place of the random draw, so that the frame on which the saw starts is
  // known.
  trap->delay = 0.0f;
  const glm::quat rest = trap->transform().rotation();
  // This frame uses up the zero delay: neither position nor rotation may change yet.
  Frames(1);
  EXPECT_EQ(trap->distanceTravelled(), 0.0f);
  EXPECT_EQ(trap->transform().rotation(), rest);
  Seconds(3.0f);  // 180 frames of travel
  // 180 frames at 1/60 second and speed 2 give 6 units. The distance keeps growing past the path's
  // length of 4; the end instruction turns it into a position.
  EXPECT_NEAR(trap->distanceTravelled(), 6.0f, 1e-3f);
  const glm::vec3 expected = trap->splinePath->PointAtDistance(6.0f, engine::EndOfPathInstruction::Reverse);
  EXPECT_LT(glm::distance(trap->transform().position(), expected), 1e-4f);
  EXPECT_NEAR(expected.x, 0.0f, 1e-3f) << "out 4 and 2 back: the middle of the path";
  // 270 degrees about its own x axis.
  const glm::quat turned = rest * glm::angleAxis(glm::radians(270.0f), glm::vec3(1, 0, 0));
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared. The angle is 90 degrees a second for 3 seconds.
  EXPECT_GT(std::abs(glm::dot(trap->transform().rotation(), turned)), 0.9999f);
}

TEST_F(LevelObjectTest, ATrapWaitingForTheCrowdStaysParkedUntilTheCrowdPassesItsMark) {
  engine::LogCapture log;
  const json trap = {{"kind", "activeInDistance"}, {"distance", 40}, {"activateAt", 15}, {"delay", 0.5},
                     {"path", {{-3, 0, 0}, {3, 0, 0}}}, {"speed", 4}};
  Build(json::array({trap}));
  ObsActiveInDistance* saw = Find<ObsActiveInDistance>();
  const glm::vec3 start = saw->splinePath->PointAtDistance(0.0f);
  EXPECT_EQ(saw->transform().position(), start);
  EXPECT_EQ(saw->delay, 0.5f) << "no random delay is drawn";
  // The level is still paused, so the crowd stands still for 4 seconds. That is much longer than
  // the trap's 0.5 second delay, which shows that the delay does not run before the mark is
  // passed.
  Seconds(4.0f);
  RunUntil(14.0f);
  EXPECT_TRUE(saw->isWaiting());
  EXPECT_EQ(saw->transform().position(), start);
  EXPECT_FALSE(log.Contains("Update"));

  RunUntil(15.2f);
  EXPECT_FALSE(saw->isWaiting());
  // The trap logs this when it wakes; further frames beyond the mark must not wake it again.
  EXPECT_EQ(log.Count("Update"), 1);
  // Still short of the 0.5 second delay, with room for the few frames since the mark was passed.
  // The next wait brings the total to 0.9 seconds, well beyond it.
  Seconds(0.4f);
  EXPECT_EQ(saw->transform().position(), start) << "then it waits its own delay";
  Seconds(0.5f);
  EXPECT_GT(saw->distanceTravelled(), 0.0f);
  EXPECT_NE(saw->transform().position(), start);
}

// --- Knives and hammers ---------------------------------------------------------------------

TEST_F(LevelObjectTest, AKnifeStartsChoppingOnTheFirstFrameAfterItsDelayAndKillsOnlyWhenDown) {
  Build(json::array({{{"kind", "knife"}, {"distance", 60}, {"delay", 0.2}, {"typeActiveTrap", "AllawaysActive"}}}));
  ObsKnife* knife = Find<ObsKnife>();
  engine::Animator* chop = knife->animator.get();
  int frame = 1;  // the first frame ran in Build
  // The limit of 60 frames ends the loop if the knife never starts; the frame check below then
  // fails.
  while (!chop->enabled() && frame < 60) {
    Frames(1);
    ++frame;
  }
  EXPECT_EQ(frame, 12) << "0.2 s at 60 frames a second";

  GrowTo(3);
  // The chop has been running while the crowd grew, so the animator is stopped and put at the
  // start of its clip. The blade then stays raised during the frame that Touch runs.
  chop->SetEnabled(false);
  chop->Play("Chop", 0.0f);
  Man* under = Crowd().allMan[0].get();
  Touch(*under, *knife);
  EXPECT_FALSE(under->isDead()) << "the raised blade passes over the crowd";
  chop->SetEnabled(true);
  chop->Play("Chop", 0.3f);
  // This frame lets the animator move the blade down before the member is put under it again.
  Frames(1);
  Touch(*under, *knife);
  EXPECT_TRUE(under->isDead());
}

TEST_F(LevelObjectTest, AHammerBlowKillsWithTheTrapSoundAndFlagsTheCrowd) {
  Sounds();
  engine::LogCapture log;
  Build(json::array({{{"kind", "hammer"}, {"distance", 60}, {"typeActiveTrap", "AllawaysActive"}}}));
  GrowTo(3);
  ObsHammer* hammer = Find<ObsHammer>();
  // The animator is on the parent, which swings the head; ObsHammer sits on the head itself.
  engine::Animator* swing = hammer->transform().parent()->gameObject().GetComponent<engine::Animator>();
  swing->Play("Swing", 0.25f);  // the head at the bottom of its swing
  Frames(1);
  // Makes sure the head really is low before the contact is tried, so a change to the swing clip
  // shows up here and not as a missing death.
  EXPECT_LT(hammer->transform().position().y, 1.0f);
  Man* hit = Crowd().allMan[0].get();
  Touch(*hit, *hammer);
  EXPECT_TRUE(hit->isDead());
  // Besides killing the member, the blow must set this state on the crowd.
  EXPECT_EQ(Crowd().typeUpdateCrowned, TypeUpdateCrowned::NotUpdate);
  EXPECT_EQ(log.Count("Die Trap"), 1);
}

// The setting is switched while the same hammer keeps swinging, so it has to be read as the hammer
// runs and not just once when it is built.
TEST_F(LevelObjectTest, TheHammerStrikeSoundFollowsItsSwingAndStaysSilentWhileSoundIsOff) {
  Build(json::array({{{"kind", "hammer"}, {"distance", 60}, {"period", 1.0}}}));
  HammerSound* sound = Find<HammerSound>();
  ASSERT_NE(sound->audio.get(), nullptr);
  engine::PlayerPrefs::SetInt(AudioMananger::Key_Sound, 0);
  bool heard = false;
  // 70 frames are about 1.17 seconds, more than the period of 1 second, so a whole swing falls
  // inside the loop. The source is looked at after every frame because a sound may be short.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    heard = heard || sound->audio->isPlaying();
  }
  EXPECT_FALSE(heard);
  engine::PlayerPrefs::SetInt(AudioMananger::Key_Sound, 1);
  for (int i = 0; i < 70 && !heard; ++i) {
    Frames(1);
    heard = sound->audio->isPlaying();
  }
  EXPECT_TRUE(heard) << "a strike at each bottom of the swing";
}

// --- The sorting obstacle -------------------------------------------------------------------

TEST_F(LevelObjectTest, TheSortingObstacleIsInvisibleKillsAndPurgesTheCrowd) {
  Build(json::array({{{"kind", "sortMan"}, {"distance", 60}, {"typeActiveTrap", "AllawaysActive"}}}));
  ObsSortMan* sorter = Find<ObsSortMan>();
  // The renderer exists but is switched off; the trigger must work without it.
  EXPECT_FALSE(sorter->gameObject().GetComponent<engine::MeshRenderer>()->enabled());
  GrowTo(6);
  // RemoveManImm marks the member dead but leaves it in allMan, so the count stays at 6 until
  // something purges the list.
  Crowd().RemoveManImm(Crowd().allMan[5].get());  // dead but still listed until a purge
  ASSERT_EQ(Count(), 6);
  Touch(*Crowd().allMan[0], *sorter);
  // One member dies by the touch and the purge also takes out the one already dead: 6 - 2 = 4.
  EXPECT_EQ(Count(), 4);
  for (const auto& member : Crowd().allMan) EXPECT_FALSE(member->isDead());
}

}  // namespace
}  // namespace level_test
