#pragma once
// Collects posed stick-men that share one material and draws them with one instanced draw per
// part mesh and detail (at most eight in all), whatever their number. Fill it each frame: Clear, Add per figure,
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
  // Adds one figure: every part of `pose` placed by `model`, tinted by `colour`, drawn with
  // the part meshes of `detail`. Cost: ten 4x4 matrix products.
  void Add(const glm::mat4& model, const StickManPose& pose, glm::vec4 colour = glm::vec4(1.0f),
           StickManDetail detail = StickManDetail::Full);
  // Queues the figures into the renderer's open pass with `material`.
  void Submit(Renderer& renderer, MaterialId material) const;

  int FigureCount() const { return figures_; }
  const std::vector<MeshInstance>& Instances(StickManMesh mesh, StickManDetail detail = StickManDetail::Full) const {
    return parts_[static_cast<int>(detail)][static_cast<int>(mesh)];
  }

 private:
  std::array<std::array<std::vector<MeshInstance>, kStickManMeshCount>, kStickManDetailCount> parts_;
  int figures_ = 0;
};

}  // namespace engine
