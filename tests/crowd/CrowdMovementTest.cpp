// Forward movement along the track and sideways steering by drag.
#include <glm/geometric.hpp>

#include "CrowdFixture.h"

namespace crowd_test {
namespace {

// Drives the crowd with simulated pointer input and frames, then compares the follower's distance
// along the path and the holder's local x with limits worked out by hand. Each test builds its
// level first, then starts it with Run for forward movement or with StartByDrag for steering. The
// pointer position is shared state: StartByDrag sets it and DragBy moves on from it, so successive
// drags add up.
class CrowdMovement : public CrowdTest {
 protected:
  // Presses at the centre and drags a little, which starts the level, then settles.
  void StartByDrag() {
    pointer_ = Centre();
    Press(pointer_);
    DragBy(12.0f, 1);
    // ASSERT_ macros return from the enclosing function, so this helper must return void; a
    // failure here ends the helper, not the calling test.
    ASSERT_TRUE(GameMananger::isAvailGame());
  }
  // Moves the pointer `steps` times by `dx` pixels, one frame each.
  void DragBy(float dx, int steps) {
    // The moves add up: DragBy(20, 20) ends 400 pixels to the right after 20 frames, and the next
    // call goes on from there.
    for (int i = 0; i < steps; ++i) {
      pointer_.x += dx;
      MoveTo(pointer_);
    }
  }
  static float HolderX() { return Holder().localPosition().x; }

  glm::vec2 pointer_{0.0f};
};

TEST_F(CrowdMovement, TheFollowerCarriesTheCrowdAlongTheTrackOnlyWhileTheLevelRuns) {
  CrowedCtrl& crowd = Build();
  const engine::SplinePath& path = *Follower().path;
  EXPECT_LT(glm::distance(Follower().transform().position(), path.PointAtDistance(0.0f)), 1e-5f);
  Frames(30);
  EXPECT_EQ(Follower().distanceTravelled, 0.0f) << "idle before the first drag";

  Run();
  Seconds(1.0f);
  // One second at 8 units per second; the tolerance covers rounding in the sum of the frame steps.
  EXPECT_NEAR(Follower().distanceTravelled, 8.0f, 1e-3f);
  const glm::vec3 expected = path.PointAtDistance(Follower().distanceTravelled, engine::EndOfPathInstruction::Stop);
  EXPECT_LT(glm::distance(Follower().transform().position(), expected), 1e-4f);
  // Checks the crowd's own transform, so a follower that moves without carrying it fails.
  EXPECT_GT(crowd.transform().position().z, 7.0f);

  GameMananger::isOverGame = true;
  // Read after the flag is set and with no frame between, so the comparison below can be exact.
  const float stopped = Follower().distanceTravelled;
  Frames(10);
  EXPECT_EQ(Follower().distanceTravelled, stopped);
}

TEST_F(CrowdMovement, AtTheEndOfATrackThatStopsTheCrowdStaysAtTheLastPoint) {
  Build({{"track", {{"points", {{0, 0, 0}, {0, 0, 10}}}}}});
  Run();
  // At 8 units per second this asks for 24 units on a track of 10, so the end is well passed.
  Seconds(3.0f);
  EXPECT_LT(glm::distance(Follower().transform().position(), glm::vec3(0, 0, 10)), 1e-3f);
}

// With the constructor's clamp and radius (2.5 each): a one-ring crowd may go to +-2.5, a
// two-ring crowd stays on the centre line.
class CrowdSteeringLimits : public CrowdMovement {
 protected:
  CrowedCtrl& BuildSteering() {
    // Speed 60 allows one unit per frame, while a 20 pixel move asks for 20 / 1080 * 12 = 0.22, so
    // the clamp and not the speed decides where these tests end.
    CrowedCtrl& crowd = Build({{"crowd", {{"player", {{"speed", 60}, {"clamp", 2.5}, {"radius", 2.5}, {"cache", 12}}}}}});
    crowd.ClearCrowed();  // the empty second ring goes: one ring left
    EXPECT_EQ(crowd.allCircleMan.size(), 1u);
    return crowd;
  }
};

TEST_F(CrowdSteeringLimits, OneRingMayUseTheWholeClampBothWays) {
  BuildSteering();
  StartByDrag();
  DragBy(20.0f, 20);
  EXPECT_GT(HolderX(), 0.5f) << "moving the pointer right moves the crowd right";
  DragBy(20.0f, 10);
  EXPECT_EQ(HolderX(), 2.5f);
  // 1600 pixels ask for about 17.8 units, more than the 5 between the two limits.
  DragBy(-20.0f, 80);
  EXPECT_EQ(HolderX(), -2.5f);
}

TEST_F(CrowdSteeringLimits, TwoRingsKeepTheCrowdOnTheCentreLine) {
  CrowedCtrl& crowd = BuildSteering();
  StartByDrag();
  DragBy(20.0f, 20);
  // The crowd must be off the centre first, or finding it at 0 later would prove nothing.
  ASSERT_GT(HolderX(), 1.0f);
  // One more member opens the second ring, and the limit drops to 2.5 - 1 * 2.5 = 0.
  crowd.IncreCrowed(1);
  ASSERT_EQ(crowd.allCircleMan.size(), 2u);
  DragBy(20.0f, 10);
  EXPECT_EQ(HolderX(), 0.0f) << "pulled back to the limit of 0";
  DragBy(-30.0f, 10);
  EXPECT_EQ(HolderX(), 0.0f);
}

TEST_F(CrowdSteeringLimits, ANegativeLimitCountsAsZero) {
  CrowedCtrl& crowd = BuildSteering();
  // The limit works out at -5, and a range from 5 down to -5 holds no position, so it has to be
  // raised to 0 before clamping.
  crowd.IncreCrowed(30);  // four rings: 2.5 - 3 * 2.5 < 0
  StartByDrag();
  DragBy(25.0f, 10);
  EXPECT_EQ(HolderX(), 0.0f);
}

TEST_F(CrowdMovement, SteeringFollowsThePointerAtMostAtItsSpeedAndNeverDrifts) {
  Build();  // speed 14, cache 12
  StartByDrag();
  const float before = HolderX();
  DragBy(108.0f, 1);  // a tenth of the screen: 1.2 units wanted, 14/60 allowed this frame
  EXPECT_NEAR(HolderX() - before, 14.0f / 60.0f, 1e-4f);

  Frames(60);  // the pointer holds still: the reference already equals it
  // After a second to settle, thirty more frames may change nothing; the exact comparison catches
  // even a tiny drift.
  const float still = HolderX();
  Frames(30);
  EXPECT_EQ(HolderX(), still);

  Release(pointer_);
  pointer_.x += 200.0f;
  MoveTo(pointer_);  // moving without a press steers nothing
  EXPECT_EQ(HolderX(), still);
}

TEST_F(CrowdMovement, StopPlayerFreezesSidewaysMovementButNotForward) {
  Build();
  StartByDrag();
  DragBy(10.0f, 5);
  const float x = HolderX();
  ASSERT_GT(x, 0.0f);

  Player::Ins->StopPlayer();
  const float distance = Follower().distanceTravelled;
  // Ten frames at 8 / 60 each carry the crowd about 1.33 units forward, which clears the 1.0 asked
  // for below.
  DragBy(10.0f, 10);
  EXPECT_EQ(HolderX(), x);
  EXPECT_GT(Follower().distanceTravelled, distance + 1.0f);

  Player::Ins->ContinuePlayer();
  // The press was held throughout the stop, so steering has to resume without a new one.
  DragBy(10.0f, 3);
  EXPECT_GT(HolderX(), x);
}

TEST_F(CrowdMovement, ReanchoringMovesTheTrackPositionToTheGivenDepthAndKeepsMembersInPlace) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(6);
  Run();
  Seconds(1.0f);
  std::vector<glm::vec3> before;
  // World positions in list order; the check below pairs them by index, so re-anchoring must also
  // keep the order of allMan.
  for (const auto& entry : crowd.allMan) before.push_back(entry->transform().position());

  crowd.UpdatePath({0.0f, 0.0f, 60.0f});
  EXPECT_NEAR(Follower().transform().position().z, 60.0f, 1e-4f);
  const glm::vec3 anchored = Follower().transform().position();
  // The stored distance has to match the new place, or the next frame would put the follower back
  // near its old depth of about 8.
  EXPECT_NEAR(Follower().distanceTravelled, Follower().path->ClosestDistance(anchored), 1e-4f);
  for (size_t n = 0; n < crowd.allMan.size(); ++n) {
    EXPECT_LT(glm::distance(crowd.allMan[n]->transform().position(), before[n]), 1e-4f) << n;
    EXPECT_EQ(&crowd.allMan[n]->transform().parent()->gameObject(), &crowd.gameObject());
  }
  Frames(1);
  EXPECT_NEAR(Follower().transform().position().z, 60.0f + 8.0f / 60.0f, 0.05f);
}

TEST_F(CrowdMovement, MembersRunInFormationBehindTheirSlots) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(40);
  Run();
  Seconds(3.0f);
  for (size_t n = 0; n < crowd.allMan.size(); ++n) {
    const glm::vec3 slot = SlotAt(n)->transform().position();
    const glm::vec3 at = MemberAt(n)->transform().position();
    // Only x and z are compared, so a difference in height between member and slot doesn't count.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(slot.x, slot.z)), 0.6f) << n;
  }
}

}  // namespace
}  // namespace crowd_test
