#include "platform/render/StickManBatch.h"

#include "platform/render/Renderer.h"

namespace engine {

void StickManBatch::Clear() {
  for (auto& list : parts_) list.clear();
  figures_ = 0;
}

void StickManBatch::Add(const glm::mat4& model, const StickManPose& pose, glm::vec4 colour) {
  for (int part = 0; part < kStickManPartCount; ++part) {
    const StickManMesh mesh = MeshOfPart(static_cast<StickManPart>(part));
    parts_[static_cast<int>(mesh)].push_back({model * pose.parts[part], colour});
  }
  ++figures_;
}

void StickManBatch::Submit(Renderer& renderer, MaterialId material) const {
  for (int mesh = 0; mesh < kStickManMeshCount; ++mesh)
    renderer.Submit(renderer.StickManMeshId(static_cast<StickManMesh>(mesh)), material, parts_[mesh]);
}

}  // namespace engine
