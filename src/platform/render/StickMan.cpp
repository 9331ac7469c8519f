#include "platform/render/StickMan.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilders.h"

namespace engine {
namespace {

using Body = StickManBody;

// Joint angles of one posed figure, in radians. Swing turns a limb forward (+Z) from hanging
// straight down; spread turns it outward; bend is the knee or elbow angle added to the swing.
struct LimbAngles {
  float swing = 0.0f;
  float spread = 0.0f;
  float bend = 0.0f;
};

struct JointAngles {
  LimbAngles arm[2];  // left, right
  LimbAngles leg[2];
  float lean = 0.0f;  // torso tilt forward
  float lift = 0.0f;  // whole body raised (hops)
};

constexpr float kSide[2] = {1.0f, -1.0f};  // left is +X for a figure facing +Z in a right-handed frame

glm::vec3 LimbDirection(float side, float swing, float spread) {
  return {side * std::sin(spread), -std::cos(spread) * std::cos(swing), std::cos(spread) * std::sin(swing)};
}

// Matrix placing a capsule of the segment's length between joints a and b: the shortest
// rotation taking +Y onto a->b (Rodrigues' formula, no trigonometry), then the midpoint.
glm::mat4 Segment(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::normalize(b - a);
  glm::mat4 m(1.0f);
  if (d.y < -0.9999f) {  // pointing straight down: half a turn about X
    m[1][1] = -1.0f;
    m[2][2] = -1.0f;
  } else {
    // v = Y x d = (d.z, 0, -d.x); R = I + [v]x + [v]x^2 / (1 + Y.d)
    const float k = 1.0f / (1.0f + d.y);
    m[0] = glm::vec4(1.0f - d.x * d.x * k, -d.x, -d.x * d.z * k, 0.0f);
    m[1] = glm::vec4(d, 0.0f);
    m[2] = glm::vec4(-d.x * d.z * k, -d.z, 1.0f - d.z * d.z * k, 0.0f);
  }
  m[3] = glm::vec4((a + b) * 0.5f, 1.0f);
  return m;
}

float Wrap(float phase) { return phase - std::floor(phase); }

JointAngles RunAngles(float t) {
  JointAngles j;
  for (int s = 0; s < 2; ++s) {
    const float sway = s == 0 ? std::sin(t) : -std::sin(t);
    const float forwardMotion = s == 0 ? std::cos(t) : -std::cos(t);
    j.leg[s] = {0.75f * sway, 0.03f, -(0.25f + 1.1f * std::max(0.0f, forwardMotion))};
    j.arm[s] = {-0.7f * sway, 0.12f, 1.3f};
  }
  j.lean = 0.18f;
  return j;
}

JointAngles IdleAngles(float t) {
  JointAngles j;
  for (int s = 0; s < 2; ++s) {
    j.leg[s] = {0.0f, 0.06f, -0.05f};
    j.arm[s] = {0.05f, 0.16f + 0.04f * std::sin(t), 0.25f};
  }
  j.lean = 0.02f * std::sin(t);
  return j;
}

JointAngles FightAngles(float t) {
  JointAngles j;
  j.leg[0] = {0.35f, 0.18f, -0.45f};
  j.leg[1] = {-0.35f, 0.18f, -0.2f};
  for (int s = 0; s < 2; ++s) {
    const float punch = std::max(0.0f, s == 0 ? std::sin(t) : -std::sin(t));  // 1 = arm thrown out
    j.arm[s] = {1.1f + 0.4f * punch, 0.1f, 1.7f * (1.0f - punch)};
  }
  j.lean = 0.25f;
  return j;
}

JointAngles HappyAngles(float t) {
  JointAngles j;
  for (int s = 0; s < 2; ++s) {
    j.leg[s] = {0.0f, 0.08f, -0.1f};
    j.arm[s] = {0.2f, 2.5f + 0.3f * std::sin(t + static_cast<float>(s) * glm::pi<float>()), 0.2f};
  }
  j.lift = 0.1f * std::max(0.0f, std::sin(t));
  return j;
}

JointAngles JumpAngles(float progress) {
  JointAngles j;
  const float tuck = std::sin(progress * glm::pi<float>());  // in and out of the tuck
  for (int s = 0; s < 2; ++s) {
    j.leg[s] = {1.1f * tuck, 0.08f, -1.8f * tuck};
    j.arm[s] = {0.4f + 2.0f * tuck, 0.35f, 0.3f};
  }
  j.lean = 0.2f * tuck;
  return j;
}

JointAngles DeadAngles() {
  JointAngles j;
  for (int s = 0; s < 2; ++s) {
    j.leg[s] = {0.0f, 0.15f, 0.0f};
    j.arm[s] = {0.0f, 1.2f, 0.0f};
  }
  return j;
}

StickManPose Build(const JointAngles& j, bool keepFeetOnGround) {
  // Lower the figure by however much the bent legs shorten it, so the lowest foot stays down.
  const float hipHeight = Body::kLegRadius + 2.0f * Body::kLegSegment;
  glm::vec3 hips[2], knees[2], ankles[2];
  float lowestAnkle = 1e9f;
  for (int s = 0; s < 2; ++s) {
    hips[s] = {kSide[s] * Body::kHipHalfWidth, hipHeight, 0.0f};
    knees[s] = hips[s] + LimbDirection(kSide[s], j.leg[s].swing, j.leg[s].spread) * Body::kLegSegment;
    ankles[s] = knees[s] +
                LimbDirection(kSide[s], j.leg[s].swing + j.leg[s].bend, j.leg[s].spread) * Body::kLegSegment;
    lowestAnkle = std::min(lowestAnkle, ankles[s].y);
  }
  const float drop = keepFeetOnGround ? lowestAnkle - Body::kLegRadius : 0.0f;
  const glm::vec3 shift(0.0f, j.lift - drop, 0.0f);

  const glm::vec3 up(0.0f, std::cos(j.lean), std::sin(j.lean));
  const glm::vec3 pelvis = glm::vec3(0.0f, hipHeight + 0.03f, 0.0f);
  const glm::vec3 chest = pelvis + up * Body::kTorsoLength;
  const glm::vec3 head = chest + up * (Body::kTorsoRadius + Body::kHeadRadius * 0.9f);

  StickManPose pose;
  auto set = [&](StickManPart part, const glm::mat4& m) {
    pose.parts[static_cast<int>(part)] = glm::translate(glm::mat4(1.0f), shift) * m;
  };
  set(StickManPart::Head, glm::translate(glm::mat4(1.0f), head));
  set(StickManPart::Torso, Segment(pelvis, chest));
  const StickManPart upperArm[2] = {StickManPart::UpperArmLeft, StickManPart::UpperArmRight};
  const StickManPart lowerArm[2] = {StickManPart::LowerArmLeft, StickManPart::LowerArmRight};
  const StickManPart upperLeg[2] = {StickManPart::UpperLegLeft, StickManPart::UpperLegRight};
  const StickManPart lowerLeg[2] = {StickManPart::LowerLegLeft, StickManPart::LowerLegRight};
  for (int s = 0; s < 2; ++s) {
    const glm::vec3 shoulder =
        chest - up * 0.03f + glm::vec3(kSide[s] * Body::kShoulderHalfWidth, 0.0f, 0.0f);
    // Arms hang from the leaning torso, so their swing follows the lean.
    const LimbAngles& a = j.arm[s];
    const glm::vec3 elbow =
        shoulder + LimbDirection(kSide[s], a.swing + j.lean, a.spread) * Body::kArmSegment;
    const glm::vec3 hand =
        elbow + LimbDirection(kSide[s], a.swing + j.lean + a.bend, a.spread) * Body::kArmSegment;
    set(upperArm[s], Segment(shoulder, elbow));
    set(lowerArm[s], Segment(elbow, hand));
    set(upperLeg[s], Segment(hips[s], knees[s]));
    set(lowerLeg[s], Segment(knees[s], ankles[s]));
  }
  return pose;
}

}  // namespace

StickManPose PoseStickMan(StickManState state, float phase) {
  const float cycle = glm::two_pi<float>() * Wrap(phase);
  const float progress = std::clamp(phase, 0.0f, 1.0f);
  switch (state) {
    case StickManState::Run:
      return Build(RunAngles(cycle), true);
    case StickManState::Idle:
      return Build(IdleAngles(cycle), true);
    case StickManState::Fight:
      return Build(FightAngles(cycle), true);
    case StickManState::Happy:
      return Build(HappyAngles(cycle), true);
    case StickManState::Jump:
      return Build(JumpAngles(progress), false);
    case StickManState::Dead:
      break;
  }
  // Falling backwards about the feet, lifted so the lying body rests on the ground.
  const float fall = 1.0f - (1.0f - progress) * (1.0f - progress);
  StickManPose pose = Build(DeadAngles(), true);
  const glm::mat4 topple = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, Body::kHeadRadius * fall, 0.0f)) *
                           glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>() * fall, glm::vec3(1, 0, 0));
  for (glm::mat4& part : pose.parts) part = topple * part;
  return pose;
}

MeshData BuildStickManMesh(StickManMesh mesh, StickManDetail detail) {
  // Tessellation is kept low: a crowd draws hundreds of these at a small size on screen.
  const bool coarse = detail == StickManDetail::Coarse;
  switch (mesh) {
    case StickManMesh::Head:
      return coarse ? BuildSphere(Body::kHeadRadius, 5, 3) : BuildSphere(Body::kHeadRadius, 14, 10);
    case StickManMesh::Torso:
      return BuildCapsule(Body::kTorsoRadius, Body::kTorsoLength, coarse ? 4 : 10, coarse ? 1 : 3);
    case StickManMesh::Arm:
      return BuildCapsule(Body::kArmRadius, Body::kArmSegment, coarse ? 3 : 6, coarse ? 1 : 2);
    case StickManMesh::Leg:
    case StickManMesh::Count:
      break;
  }
  return BuildCapsule(Body::kLegRadius, Body::kLegSegment, coarse ? 3 : 6, coarse ? 1 : 2);
}

bool StickManOutside(const Frustum& frustum, const glm::mat4& model) {
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  return frustum.SphereOutside(glm::vec3(model * glm::vec4(0.0f, kStickManMiddle, 0.0f, 1.0f)), kStickManReach * scale);
}

namespace {
bool PlaysOnce(StickManState state) { return state == StickManState::Dead || state == StickManState::Jump; }
}  // namespace

int StickManPoseTable::StepOf(StickManState state, float phase) {
  if (!std::isfinite(phase)) phase = 0.0f;
  if (PlaysOnce(state)) return static_cast<int>(std::lround(std::clamp(phase, 0.0f, 1.0f) * kSteps));
  return static_cast<int>(std::lround(Wrap(phase) * kSteps)) % kSteps;
}

float StickManPoseTable::RoundedPhase(StickManState state, float phase) {
  return static_cast<float>(StepOf(state, phase)) / static_cast<float>(kSteps);
}

const StickManPose& StickManPoseTable::Pose(StickManState state, float phase) {
  const int s = std::clamp(static_cast<int>(state), 0, kStickManStateCount - 1);
  const int step = StepOf(state, phase);
  if (!made_[s][step]) {
    poses_[s][step] = PoseStickMan(state, static_cast<float>(step) / static_cast<float>(kSteps));
    made_[s][step] = true;
  }
  return poses_[s][step];
}

}  // namespace engine
