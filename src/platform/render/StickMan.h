#pragma once
// The stick-man figure: a head sphere and capsule segments for the body and limbs, posed in
// code. A pose is a list of part matrices in the figure's own space (feet on y = 0, facing +Z,
// about 1.15 units tall); multiply by the figure's model matrix and draw each part's mesh.
// Pure maths: works headless.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>

#include "platform/render/MeshData.h"

namespace engine {

enum class StickManState : std::uint8_t { Run, Idle, Fight, Happy, Dead, Jump };

enum class StickManMesh : std::uint8_t { Head, Torso, Arm, Leg, Count };

enum class StickManPart : std::uint8_t {
  Head,
  Torso,
  UpperArmLeft,
  LowerArmLeft,
  UpperArmRight,
  LowerArmRight,
  UpperLegLeft,
  LowerLegLeft,
  UpperLegRight,
  LowerLegRight,
  Count,
};

constexpr int kStickManPartCount = static_cast<int>(StickManPart::Count);
constexpr int kStickManMeshCount = static_cast<int>(StickManMesh::Count);
constexpr int kStickManStateCount = static_cast<int>(StickManState::Jump) + 1;

// How finely the part meshes are cut. A far figure covers a few pixels, where the coarse
// meshes (about a quarter of the triangles) look the same and cost a software rasteriser far
// less.
enum class StickManDetail : std::uint8_t { Full, Coarse, Count };
constexpr int kStickManDetailCount = static_cast<int>(StickManDetail::Count);

// Which detail a figure is drawn with, by its distance from the camera: coarse beyond
// `coarseBeyond` (world units), full up to it; 0 (or less, or not finite) keeps every figure full.
struct StickManDetailRule {
  float coarseBeyond = 0.0f;
  StickManDetail For(float distanceSquared) const {
    const bool on = coarseBeyond > 0.0f && coarseBeyond < 1.0e18f;
    return on && distanceSquared > coarseBeyond * coarseBeyond ? StickManDetail::Coarse : StickManDetail::Full;
  }
};

// Figure proportions, in figure units. Limb meshes are capsules whose segment (between the
// hemisphere centres) has exactly these lengths, so part matrices carry no scale.
struct StickManBody {
  static constexpr float kHeadRadius = 0.12f;
  static constexpr float kTorsoRadius = 0.075f;
  static constexpr float kTorsoLength = 0.28f;
  static constexpr float kArmRadius = 0.042f;
  static constexpr float kArmSegment = 0.19f;
  static constexpr float kLegRadius = 0.05f;
  static constexpr float kLegSegment = 0.23f;
  static constexpr float kHipHalfWidth = 0.065f;
  static constexpr float kShoulderHalfWidth = 0.115f;
};

// Which mesh draws a part.
constexpr StickManMesh MeshOfPart(StickManPart part) {
  switch (part) {
    case StickManPart::Head:
      return StickManMesh::Head;
    case StickManPart::Torso:
      return StickManMesh::Torso;
    case StickManPart::UpperArmLeft:
    case StickManPart::LowerArmLeft:
    case StickManPart::UpperArmRight:
    case StickManPart::LowerArmRight:
      return StickManMesh::Arm;
    default:
      return StickManMesh::Leg;
  }
}

struct StickManPose {
  // Part-to-figure matrices, indexed by StickManPart. Attach accessories (skins) to Head.
  std::array<glm::mat4, kStickManPartCount> parts;
  const glm::mat4& operator[](StickManPart part) const { return parts[static_cast<int>(part)]; }
};

// The pose for `state` at `phase`. Run, Idle, Fight and Happy loop: phase is taken modulo 1.
// Dead (falling onto its back) and Jump (tucking the legs) play once: phase is clamped to 0..1.
// Looping states keep the lowest foot on the ground. Cost: about 30 trigonometric calls.
StickManPose PoseStickMan(StickManState state, float phase);

class Frustum;
// Whether a figure placed by `model` (figure space to world) is wholly outside `frustum`: a
// figure, in any pose (lying down included), stays within kStickManReach of the point
// kStickManMiddle above its feet.
constexpr float kStickManMiddle = 0.55f;
constexpr float kStickManReach = 1.3f;
bool StickManOutside(const Frustum& frustum, const glm::mat4& model);

// Mesh of one figure part kind, centred on its own origin with the limb axis along Y.
MeshData BuildStickManMesh(StickManMesh mesh, StickManDetail detail = StickManDetail::Full);

// Poses looked up instead of worked out: the phase is rounded to one of kSteps per cycle (per
// play for Dead and Jump), and each (state, step) pose is made the first time it is asked for
// and kept. A crowd's figures then cost a table read each instead of ~30 trigonometric calls;
// a cycle of kSteps poses is finer than the frames a run cycle spans on screen.
class StickManPoseTable {
 public:
  static constexpr int kSteps = 48;
  const StickManPose& Pose(StickManState state, float phase);
  // The phase a lookup stands for (the rounded one), for comparing with PoseStickMan.
  static float RoundedPhase(StickManState state, float phase);

 private:
  static int StepOf(StickManState state, float phase);
  std::array<std::array<StickManPose, kSteps + 1>, kStickManStateCount> poses_{};
  std::array<std::array<bool, kSteps + 1>, kStickManStateCount> made_{};
};

}  // namespace engine
