#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/StickMan.h"
#include "platform/render/StickManBatch.h"

using namespace engine;

namespace {

using Body = StickManBody;

const StickManState kAllStates[] = {StickManState::Run,   StickManState::Idle, StickManState::Fight,
                                    StickManState::Happy, StickManState::Dead, StickManState::Jump};
const StickManState kLoopingStates[] = {StickManState::Run, StickManState::Idle, StickManState::Fight,
                                        StickManState::Happy};
const float kPhases[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.66f, 0.75f, 0.9f, 1.0f};

float SegmentLength(StickManPart part) {
  switch (MeshOfPart(part)) {
    case StickManMesh::Arm:
      return Body::kArmSegment;
    case StickManMesh::Leg:
      return Body::kLegSegment;
    case StickManMesh::Torso:
      return Body::kTorsoLength;
    default:
      return 0.0f;
  }
}

// The two joints a capsule part spans (its hemisphere centres) in figure space.
glm::vec3 Joint(const StickManPose& pose, StickManPart part, bool end) {
  const float half = SegmentLength(part) * 0.5f;
  return glm::vec3(pose[part] * glm::vec4(0.0f, end ? half : -half, 0.0f, 1.0f));
}

float LowestFootBottom(const StickManPose& pose) {
  return std::min(Joint(pose, StickManPart::LowerLegLeft, true).y,
                  Joint(pose, StickManPart::LowerLegRight, true).y) -
         Body::kLegRadius;
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << what;
}

TEST(StickManPose, PartsAreRigidAndLimbsStayJoined) {
  for (StickManState state : kAllStates)
    for (float phase : kPhases) {
      SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(state) << " phase " << phase);
      const StickManPose pose = PoseStickMan(state, phase);
      for (const glm::mat4& m : pose.parts) {
        const glm::mat3 rotation(m);
        // No scale or shear: a rotation and a translation only.
        EXPECT_NEAR(glm::determinant(rotation), 1.0f, 1e-4f);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(glm::length(rotation[a]), 1.0f, 1e-4f);
        EXPECT_TRUE(std::isfinite(m[3].x) && std::isfinite(m[3].y) && std::isfinite(m[3].z));
      }
      ExpectNear(Joint(pose, StickManPart::UpperArmLeft, true),
                 Joint(pose, StickManPart::LowerArmLeft, false), 1e-4f, "left elbow");
      ExpectNear(Joint(pose, StickManPart::UpperArmRight, true),
                 Joint(pose, StickManPart::LowerArmRight, false), 1e-4f, "right elbow");
      ExpectNear(Joint(pose, StickManPart::UpperLegLeft, true),
                 Joint(pose, StickManPart::LowerLegLeft, false), 1e-4f, "left knee");
      ExpectNear(Joint(pose, StickManPart::UpperLegRight, true),
                 Joint(pose, StickManPart::LowerLegRight, false), 1e-4f, "right knee");
      // Hips sit at the bottom of the torso and the head above its top.
      const glm::vec3 pelvis = Joint(pose, StickManPart::Torso, false);
      EXPECT_LT(glm::distance(Joint(pose, StickManPart::UpperLegLeft, false), pelvis), 0.12f);
      const glm::vec3 head(pose[StickManPart::Head][3]);
      EXPECT_NEAR(glm::distance(head, Joint(pose, StickManPart::Torso, true)),
                  Body::kTorsoRadius + Body::kHeadRadius * 0.9f, 1e-4f);
    }
}

TEST(StickManPose, LoopingStatesKeepTheLowestFootOnTheGroundAndRepeat) {
  for (StickManState state : kLoopingStates)
    for (float phase : kPhases) {
      SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(state) << " phase " << phase);
      const StickManPose pose = PoseStickMan(state, phase);
      if (state == StickManState::Happy)
        EXPECT_GE(LowestFootBottom(pose), -1e-5f);  // hops leave the ground
      else
        EXPECT_NEAR(LowestFootBottom(pose), 0.0f, 1e-5f);
      const StickManPose wrapped = PoseStickMan(state, phase + 3.0f);
      for (int i = 0; i < kStickManPartCount; ++i)
        for (int c = 0; c < 4; ++c)
          ExpectNear(glm::vec3(pose.parts[i][c]), glm::vec3(wrapped.parts[i][c]), 1e-3f, "wrap");
    }
}

TEST(StickManPose, RunningLegsAlternate) {
  const auto footZ = [](float phase, StickManPart leg) {
    return Joint(PoseStickMan(StickManState::Run, phase), leg, true).z;
  };
  EXPECT_GT(footZ(0.25f, StickManPart::LowerLegLeft), footZ(0.25f, StickManPart::LowerLegRight) + 0.1f);
  EXPECT_LT(footZ(0.75f, StickManPart::LowerLegLeft), footZ(0.75f, StickManPart::LowerLegRight) - 0.1f);
  // Left is +X for a figure facing +Z.
  EXPECT_GT(Joint(PoseStickMan(StickManState::Run, 0.0f), StickManPart::UpperLegLeft, false).x, 0.0f);
}

TEST(StickManPose, DeadFallsOntoItsBackAndStaysThere) {
  const glm::vec3 standing(PoseStickMan(StickManState::Dead, 0.0f)[StickManPart::Head][3]);
  const glm::vec3 lying(PoseStickMan(StickManState::Dead, 1.0f)[StickManPart::Head][3]);
  const glm::vec3 beyond(PoseStickMan(StickManState::Dead, 2.5f)[StickManPart::Head][3]);
  EXPECT_GT(standing.y, 0.9f);
  EXPECT_LT(lying.y, 0.2f);
  EXPECT_GE(lying.y, Body::kHeadRadius - 1e-4f);  // resting on the ground, not in it
  EXPECT_LT(lying.z, -0.8f);                      // fell backwards
  ExpectNear(lying, beyond, 1e-5f, "phase is clamped");
}

TEST(StickManPose, JumpTucksTheLegsMidwayAndRecovers) {
  const float start = LowestFootBottom(PoseStickMan(StickManState::Jump, 0.0f));
  const float middle = LowestFootBottom(PoseStickMan(StickManState::Jump, 0.5f));
  const float end = LowestFootBottom(PoseStickMan(StickManState::Jump, 1.0f));
  EXPECT_GT(middle, start + 0.1f);
  EXPECT_NEAR(start, end, 1e-4f);
}

TEST(StickManMeshes, LimbCapsulesMatchTheSegmentLengths) {
  EXPECT_NEAR(BuildStickManMesh(StickManMesh::Leg).ComputeBounds().Size().y,
              Body::kLegSegment + 2 * Body::kLegRadius, 1e-5f);
  EXPECT_NEAR(BuildStickManMesh(StickManMesh::Arm).ComputeBounds().Size().y,
              Body::kArmSegment + 2 * Body::kArmRadius, 1e-5f);
  EXPECT_NEAR(BuildStickManMesh(StickManMesh::Torso).ComputeBounds().Size().y,
              Body::kTorsoLength + 2 * Body::kTorsoRadius, 1e-5f);
  EXPECT_NEAR(BuildStickManMesh(StickManMesh::Head).ComputeBounds().Size().x, 2 * Body::kHeadRadius, 1e-5f);
}

// Coarse part meshes keep the parts' lengths (the pose places them the same) with far fewer
// triangles than the full ones.
TEST(StickManMeshes, CoarseMeshesKeepTheLengthsWithAQuarterOfTheTriangles) {
  int fullTriangles = 0, coarseTriangles = 0;
  for (int m = 0; m < kStickManMeshCount; ++m) {
    const MeshData full = BuildStickManMesh(static_cast<StickManMesh>(m), StickManDetail::Full);
    const MeshData coarse = BuildStickManMesh(static_cast<StickManMesh>(m), StickManDetail::Coarse);
    EXPECT_NEAR(coarse.ComputeBounds().Size().y, full.ComputeBounds().Size().y, 1e-5f) << "mesh " << m;
    // Across, a cut of three or five sides is up to a quarter narrower than the round part.
    EXPECT_NEAR(coarse.ComputeBounds().Size().x, full.ComputeBounds().Size().x, 0.3f * full.ComputeBounds().Size().x)
        << "mesh " << m;
    EXPECT_LT(coarse.indices.size(), full.indices.size()) << "mesh " << m;
    const int parts = m == static_cast<int>(StickManMesh::Arm) || m == static_cast<int>(StickManMesh::Leg) ? 4 : 1;
    fullTriangles += parts * static_cast<int>(full.indices.size()) / 3;
    coarseTriangles += parts * static_cast<int>(coarse.indices.size()) / 3;
  }
  EXPECT_LE(coarseTriangles * 4, fullTriangles + fullTriangles / 10) << coarseTriangles << " of " << fullTriangles;
}

// The detail a figure gets by its distance from the camera.
TEST(StickManMeshes, DetailFollowsTheDistanceFromTheCamera) {
  struct Case {
    float coarseBeyond;
    float distance;
    StickManDetail expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {16.0f, 0.0f, StickManDetail::Full},     {16.0f, 15.9f, StickManDetail::Full},
      {16.0f, 16.0f, StickManDetail::Full},    {16.0f, 16.1f, StickManDetail::Coarse},
      {16.0f, 400.0f, StickManDetail::Coarse}, {0.0f, 400.0f, StickManDetail::Full},
      {-5.0f, 400.0f, StickManDetail::Full},   {inf, 400.0f, StickManDetail::Full},
      {std::nanf(""), 400.0f, StickManDetail::Full},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StickManDetailRule{c.coarseBeyond}.For(c.distance * c.distance), c.expected)
        << "beyond " << c.coarseBeyond << ", at " << c.distance;
}

TEST(StickManBatchDetail, FiguresGoToTheListsOfTheirDetail) {
  StickManBatch batch;
  const StickManPose pose = PoseStickMan(StickManState::Run, 0.3f);
  for (int i = 0; i < 3; ++i) batch.Add(glm::mat4(1.0f), pose, glm::vec4(1.0f), StickManDetail::Full);
  for (int i = 0; i < 5; ++i) batch.Add(glm::mat4(1.0f), pose, glm::vec4(1.0f), StickManDetail::Coarse);
  EXPECT_EQ(batch.FigureCount(), 8);
  EXPECT_EQ(batch.Instances(StickManMesh::Head, StickManDetail::Full).size(), 3u);
  EXPECT_EQ(batch.Instances(StickManMesh::Head, StickManDetail::Coarse).size(), 5u);
  EXPECT_EQ(batch.Instances(StickManMesh::Leg, StickManDetail::Coarse).size(), 5u * 4u);
  batch.Clear();
  EXPECT_TRUE(batch.Instances(StickManMesh::Leg, StickManDetail::Coarse).empty());
}

// A looked-up pose is exactly the pose of the rounded phase, and the rounding is to the
// nearest step: looping states wrap round (0.999 is step 0), the ones that play once keep
// their end (Dead at 1 has fallen all the way).
TEST(StickManPoseTableTest, LookupsArePosesOfTheNearestStep) {
  StickManPoseTable table;
  constexpr float kStep = 1.0f / StickManPoseTable::kSteps;
  for (StickManState state : kAllStates) {
    const bool once = state == StickManState::Dead || state == StickManState::Jump;
    for (float phase : {0.0f, 0.004f, 0.0105f, 0.3f, 0.51f, 0.999f, 1.0f, 1.26f, -0.2f}) {
      const float rounded = StickManPoseTable::RoundedPhase(state, phase);
      const float target = once ? std::clamp(phase, 0.0f, 1.0f) : phase - std::floor(phase);
      float gap = std::abs(rounded - target);
      if (!once) gap = std::min(gap, 1.0f - gap);  // the cycle's ends meet
      EXPECT_LE(gap, 0.5f * kStep + 1e-6f) << static_cast<int>(state) << " at " << phase;
      const StickManPose& looked = table.Pose(state, phase);
      const StickManPose made = PoseStickMan(state, rounded);
      for (int part = 0; part < kStickManPartCount; ++part)
        EXPECT_EQ(looked.parts[part], made.parts[part]) << static_cast<int>(state) << " at " << phase;
    }
  }
  EXPECT_EQ(StickManPoseTable::RoundedPhase(StickManState::Run, 0.999f), 0.0f);
  EXPECT_EQ(StickManPoseTable::RoundedPhase(StickManState::Dead, 1.0f), 1.0f);
  EXPECT_EQ(StickManPoseTable::RoundedPhase(StickManState::Run, std::nanf("")), 0.0f);
}

// Every vertex of every part, in every state and phase, stays inside the sphere the culling
// test uses, so no visible figure is skipped.
TEST(StickManCulling, EveryPoseFitsTheCullingSphere) {
  const glm::vec3 middle(0.0f, kStickManMiddle, 0.0f);
  float farthest = 0.0f;
  for (StickManState state : kAllStates)
    for (int step = 0; step <= 40; ++step) {
      const StickManPose pose = PoseStickMan(state, static_cast<float>(step) / 40.0f);
      for (int part = 0; part < kStickManPartCount; ++part) {
        const MeshData mesh = BuildStickManMesh(MeshOfPart(static_cast<StickManPart>(part)));
        for (const auto& vertex : mesh.vertices)
          farthest = std::max(farthest, glm::length(glm::vec3(pose.parts[part] * glm::vec4(vertex.position, 1.0f)) - middle));
      }
    }
  EXPECT_LT(farthest, kStickManReach);
  EXPECT_GT(farthest, 0.5f * kStickManReach);  // the sphere is not needlessly large
}

// A camera at the origin looking down -z with a 90-degree view: figures in front are kept,
// ones behind it, past the far plane or well to a side are skipped, and one just beside the
// edge, reaching into the picture, is kept.
TEST(StickManCulling, FiguresOutsideThePictureAreSkipped) {
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) * view);
  struct Case {
    glm::vec3 feet;
    float scale;
    bool outside;
  };
  const Case cases[] = {
      {{0.0f, -0.5f, -10.0f}, 1.0f, false},  {{0.0f, -0.5f, 10.0f}, 1.0f, true},
      {{0.0f, -0.5f, -150.0f}, 1.0f, true},  {{30.0f, -0.5f, -10.0f}, 1.0f, true},
      {{-30.0f, -0.5f, -10.0f}, 1.0f, true}, {{0.0f, 30.0f, -10.0f}, 1.0f, true},
      {{10.8f, -0.5f, -10.0f}, 1.0f, false}, {{30.0f, -0.5f, -10.0f}, 40.0f, false},
  };
  for (const Case& c : cases) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), c.feet), glm::vec3(c.scale));
    EXPECT_EQ(StickManOutside(frustum, model), c.outside) << c.feet.x << ", " << c.feet.y << ", " << c.feet.z;
  }
  const Frustum none(glm::mat4(0.0f));  // no camera: nothing is skipped
  EXPECT_FALSE(StickManOutside(none, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 1000.0f))));
}

}  // namespace
