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

// Mesh of one figure part kind, centred on its own origin with the limb axis along Y.
MeshData BuildStickManMesh(StickManMesh mesh);

}  // namespace engine
