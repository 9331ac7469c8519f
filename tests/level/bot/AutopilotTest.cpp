// The autopilot's choices: which gate of a pair, which way round a trap, which colour, where the
// pointer goes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level/bot/Autopilot.h"

namespace {

using bot::Autopilot;
using bot::GateAhead;
using bot::Situation;
using bot::ColourGateAhead;
using bot::Stake;
using bot::Zone;

struct PairCase {
  const char* name;
  int members;
  TypePort leftType;
  int leftValue;
  TypePort rightType;
  int rightValue;
  float better;  // the middle of the better gate
};

TEST(Autopilot, PicksTheGateOfAPairThatLeavesMoreMembers) {
  // Two gates 4 wide side by side cover the track; the whole crowd must end up in the better one.
  const PairCase cases[] = {
      {"plus beats multiply for a small crowd", 3, TypePort::Plus, 10, TypePort::Multi, 2, -2},
      {"multiply beats plus for a big crowd", 30, TypePort::Plus, 10, TypePort::Multi, 2, 2},
      {"a small loss beats a division", 20, TypePort::Divide, 2, TypePort::Apart, 5, 2},
      {"times zero loses to minus", 4, TypePort::Multi, 0, TypePort::Apart, 3, 2},
      {"divide by one loses nothing", 9, TypePort::Apart, 1, TypePort::Divide, 1, 2},
  };
  for (const PairCase& c : cases) {
    const std::vector<GateAhead> gates{{10, -2, c.leftType, c.leftValue, 4}, {10, 2, c.rightType, c.rightValue, 4}};
    Situation situation;
    situation.members = c.members;
    situation.limit = 2.5f;
    situation.crowdRadius = 0.5f;
    situation.gates = gates;
    const float target = Autopilot().TargetOffset(situation);
    EXPECT_GE(target - situation.crowdRadius, c.better - 2.0f) << c.name;
    EXPECT_LE(target + situation.crowdRadius, c.better + 2.0f) << c.name;
  }
}

TEST(Autopilot, OnlyTheNearestRowOfGatesCounts) {
  // A far +100 must not pull the crowd away from the better gate of the pair in front of it.
  const std::vector<GateAhead> gates{{5, -2, TypePort::Apart, 1}, {5, 2, TypePort::Plus, 3}, {20, -2, TypePort::Plus, 100}};
  Situation situation;
  situation.members = 10;
  situation.gates = gates;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), 2.0f);
}

// A trap band 1 unit wide in the middle-right of the track, 10 ahead.
constexpr Zone kTrap{10, 11, 0.0f, 1.0f, 1.0f, true};

TEST(Autopilot, KeepsTheCrowdsWidthOutOfTheNextTrap) {
  const std::vector<Zone> zones{kTrap};
  Situation situation;
  situation.limit = 3.0f;
  situation.crowdRadius = 0.8f;
  situation.members = 20;
  situation.zones = zones;

  situation.crowdOffset = 1.2f;  // overlapping it from the right: clear it on the right
  float target = Autopilot().TargetOffset(situation);
  EXPECT_GE(target - situation.crowdRadius, kTrap.right);
  EXPECT_LT(target, 2.5f) << "no further than needed";

  situation.crowdOffset = 0.2f;  // nearer its left edge: clear it on the left
  target = Autopilot().TargetOffset(situation);
  EXPECT_LE(target + situation.crowdRadius, kTrap.left);

  situation.crowdOffset = -2.5f;  // already clear: stay
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), -2.5f);

  const std::vector<Zone> far{{40, 41, -0.5f, 0.5f, 1.0f, true}};
  situation.zones = far;
  situation.crowdOffset = 0.2f;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), 0.0f) << "a trap beyond the look-ahead is ignored";
}

TEST(Autopilot, TrapsSideBySideSendTheCrowdThroughTheGap) {
  // Two knives leave a gap from -0.5 to 1.5; a crowd reaching 0.6 each way fits through it.
  const std::vector<Zone> zones{{12, 13, -4.0f, -0.5f, 1.0f, true}, {12.5f, 13, 1.5f, 4.0f, 1.0f, true}};
  Situation situation;
  situation.limit = 3.0f;
  situation.crowdRadius = 0.6f;
  situation.members = 10;
  situation.crowdOffset = -2.5f;
  situation.zones = zones;
  const float target = Autopilot().TargetOffset(situation);
  EXPECT_GE(target - 0.6f, -0.5f);
  EXPECT_LE(target + 0.6f, 1.5f);
}

TEST(Autopilot, WithNoWayRoundTheCrowdOverlapsTheTrapAsLittleAsItCan) {
  const std::vector<Zone> zones{{5, 6, -1.0f, 4.0f, 1.0f, true}};
  Situation situation;
  situation.limit = 1.0f;
  situation.crowdRadius = 2.0f;
  situation.members = 30;
  situation.zones = zones;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), -1.0f);
}

TEST(Autopilot, ATrapBeforeTheGatesComesFirstThenTheGate) {
  const std::vector<GateAhead> gates{{20, -2, TypePort::Plus, 5, 3}, {20, 2, TypePort::Apart, 5, 3}};
  std::vector<Zone> zones{{8, 9, -2.5f, -0.5f, 1.0f, true}};
  Situation situation;
  situation.members = 10;
  situation.crowdRadius = 0.5f;
  situation.crowdOffset = -1.0f;
  situation.gates = gates;
  situation.zones = zones;
  EXPECT_GE(Autopilot().TargetOffset(situation), 0.0f);
  zones[0] = {-3, -2, -2.5f, -0.5f, 1.0f, true};  // passed
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), -2.0f);
}

TEST(Autopilot, AGateThatOnlyTakesAwayIsPassedBy) {
  const std::vector<GateAhead> gates{{10, 1.5f, TypePort::Apart, 5, 3}};
  Situation situation;
  situation.members = 10;
  situation.limit = 2.5f;
  situation.crowdRadius = 0.5f;
  situation.gates = gates;
  const float target = Autopilot().TargetOffset(situation);
  EXPECT_LE(target + 0.5f, 0.0f) << "keeps its width left of the gate";

  // A pair that both take away: the smaller loss.
  const std::vector<GateAhead> pair{{10, -2, TypePort::Divide, 2, 4}, {10, 2, TypePort::Apart, 3, 4}};
  situation.gates = pair;
  situation.limit = 2.0f;
  EXPECT_GT(Autopilot().TargetOffset(situation), 0.5f);
}

TEST(Autopilot, FiguresOfTheCrowdsColourAreJoinedOthersPassedBy) {
  const std::vector<Zone> join{{6, 6.5f, -1.2f, -0.8f, -1.0f, false}};
  Situation situation;
  situation.crowdRadius = 0.3f;
  situation.zones = join;
  const float target = Autopilot().TargetOffset(situation);
  EXPECT_LE(std::abs(target + 1.0f), 0.5f);

  const std::vector<Zone> avoid{{6, 6.5f, -0.2f, 0.2f, 1.0f, false}};
  situation.zones = avoid;
  EXPECT_GT(std::abs(Autopilot().TargetOffset(situation)), 0.5f);
}

TEST(Autopilot, ColourGatesPickTheColourThatJoinsMostBeforeTheNextColourGates) {
  // Colours: 0 blue, 1 orange. Blue crowds of 8 and 6 lie ahead, an orange of 5; then new gates,
  // then an orange crowd of 30 that must not count for this choice.
  const std::vector<ColourGateAhead> gates{{10, -2, 0}, {10, 2, 1}, {60, -2, 0}, {60, 2, 1}};
  const std::vector<Stake> stakes{{20, 0, 8}, {30, 1, 5}, {40, 0, 6}, {70, 1, 30}};
  Situation situation;
  situation.colour = 1;
  situation.colourGates = gates;
  situation.stakes = stakes;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), -2.0f);

  const std::vector<Stake> boss{{30, 1, 20}};  // a boss of orange, health 20: orange brings 20 in
  situation.stakes = boss;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), 2.0f);
}

TEST(Autopilot, PointerTravelMatchesTheSteeringScale) {
  // 4 units per screen width: 1 unit to the right is a quarter of 540 pixels.
  EXPECT_FLOAT_EQ(Autopilot::PointerXFor(1.0f, 0.0f, 270.0f, 4.0f, 540.0f), 270.0f + 135.0f);
  EXPECT_FLOAT_EQ(Autopilot::PointerXFor(-2.0f, 0.0f, 270.0f, 4.0f, 540.0f), 0.0f);
  EXPECT_FLOAT_EQ(Autopilot::PointerXFor(5.0f, 0.0f, 100.0f, 0.0f, 540.0f), 100.0f) << "no scale: no movement";
  EXPECT_EQ(bot::MembersAfterGate(7, TypePort::Divide, 2), 3);
  EXPECT_EQ(bot::MembersAfterGate(7, TypePort::Divide, 0), 0);
  EXPECT_EQ(bot::MembersAfterGate(3, TypePort::Apart, 5), 0);
}

}  // namespace
