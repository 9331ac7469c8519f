// The autopilot's choices: which gate of a pair, which way round a trap, where the pointer goes.
#include <gtest/gtest.h>

#include <vector>

#include "level/bot/Autopilot.h"

namespace {

using bot::Autopilot;
using bot::GateAhead;
using bot::Situation;
using bot::SpotAhead;

struct PairCase {
  const char* name;
  int members;
  GateAhead left, right;
  float expected;  // the offset of the better gate
};

TEST(Autopilot, PicksTheGateOfAPairThatLeavesMoreMembers) {
  const PairCase cases[] = {
      {"plus beats multiply for a small crowd", 3, {10, -2, TypePort::Plus, 10}, {10, 2, TypePort::Multi, 2}, -2},
      {"multiply beats plus for a big crowd", 30, {10, -2, TypePort::Plus, 10}, {10, 2, TypePort::Multi, 2}, 2},
      {"a small loss beats a division", 20, {10, -2, TypePort::Divide, 2}, {10, 2, TypePort::Apart, 5}, 2},
      {"times zero loses to minus", 4, {10, -2, TypePort::Multi, 0}, {10, 2, TypePort::Apart, 3}, 2},
  };
  for (const PairCase& c : cases) {
    const std::vector<GateAhead> gates{c.left, c.right};
    Situation situation;
    situation.members = c.members;
    situation.limit = 2.5f;
    situation.gates = gates;
    EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), c.expected) << c.name;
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

TEST(Autopilot, SteersAwayFromTheNextTrapAndIgnoresFarOnes) {
  const std::vector<SpotAhead> near{{10, 0.5f}};
  Situation situation;
  situation.limit = 3.0f;
  situation.crowdOffset = 1.0f;
  situation.traps = near;
  const float target = Autopilot().TargetOffset(situation);
  EXPECT_GE(target - 0.5f, 2.0f) << "the crowd should pass right of a trap it is already right of";

  situation.crowdOffset = 0.0f;
  EXPECT_LE(Autopilot().TargetOffset(situation), -1.5f) << "left of the trap: keep left";

  const std::vector<SpotAhead> pastTheEdge{{10, 2.0f}};  // no room right of it: go left
  situation.crowdOffset = 2.0f;
  situation.traps = pastTheEdge;
  EXPECT_LE(Autopilot().TargetOffset(situation), 0.0f);

  const std::vector<SpotAhead> far{{40, 0.0f}};
  situation.traps = far;
  situation.crowdOffset = 0.2f;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), 0.0f) << "a trap beyond the look-ahead is ignored";
}

TEST(Autopilot, ATrapBeforeTheGatesComesFirstThenTheGate) {
  const std::vector<GateAhead> gates{{20, -2, TypePort::Plus, 5}, {20, 2, TypePort::Apart, 5}};
  const std::vector<SpotAhead> traps{{8, -1.5f}};
  Situation situation;
  situation.members = 10;
  situation.crowdOffset = -1.0f;
  situation.gates = gates;
  situation.traps = traps;
  EXPECT_GT(Autopilot().TargetOffset(situation), 0.5f);
  const std::vector<SpotAhead> passed{{-1, -1.5f}};
  situation.traps = passed;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), -2.0f);
}

TEST(Autopilot, HeadsForAJoinableFigureWhenNothingElseIsAhead) {
  const std::vector<SpotAhead> figures{{15, 1.5f}, {6, -1.0f}};
  Situation situation;
  situation.joinables = figures;
  EXPECT_FLOAT_EQ(Autopilot().TargetOffset(situation), -1.0f);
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
