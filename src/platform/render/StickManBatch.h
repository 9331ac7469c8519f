#pragma once
// Collects posed stick-men that share one material and draws them with one instanced draw per
// part mesh (four in all), whatever their number. Fill it each frame: Clear, Add per figure,
// Submit. Memory is kept between frames, so a steady crowd allocates nothing.
#include <array>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/render/StickMan.h"

namespace engine {

class Renderer;

class StickManBatch {
 public:
  void Clear();
  // Adds one figure: every part of `pose` placed by `model`, tinted by `colour`.
  // Cost: ten 4x4 matrix products.
  void Add(const glm::mat4& model, const StickManPose& pose, glm::vec4 colour = glm::vec4(1.0f));
  // Queues the figures into the renderer's open pass with `material`.
  void Submit(Renderer& renderer, MaterialId material) const;

  int FigureCount() const { return figures_; }
  const std::vector<MeshInstance>& Instances(StickManMesh mesh) const {
    return parts_[static_cast<int>(mesh)];
  }

 private:
  std::array<std::vector<MeshInstance>, kStickManMeshCount> parts_;
  int figures_ = 0;
};

}  // namespace engine
