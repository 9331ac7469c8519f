/*
 * Sorts the parts of posed figures into instance lists by detail and mesh, so that drawing costs
 * one submit per list in use. Clear keeps each vector's capacity for the next fill.
 */
#include "platform/render/StickManBatch.h"

#include "platform/render/Renderer.h"

namespace engine {

void StickManBatch::Clear() {
  for (auto& detail : parts_)
    for (auto& list : detail) list.clear();
  figures_ = 0;
}

void StickManBatch::Add(const glm::mat4& model, const StickManPose& pose, glm::vec4 colour, StickManDetail detail) {
  auto& lists = parts_[static_cast<int>(detail)];
  for (int part = 0; part < kStickManPartCount; ++part) {
    const StickManMesh mesh = MeshOfPart(static_cast<StickManPart>(part));
    // Limbs share meshes, so one figure adds four arm and four leg instances but a single head and
    // torso.
    lists[static_cast<int>(mesh)].push_back({model * pose.parts[part], colour});
  }
  ++figures_;
}

void StickManBatch::Submit(Renderer& renderer, MaterialId material) const {
  for (int detail = 0; detail < kStickManDetailCount; ++detail)
    for (int mesh = 0; mesh < kStickManMeshCount; ++mesh) {
      const std::vector<MeshInstance>& instances = parts_[detail][mesh];
      if (instances.empty()) continue;
      renderer.Submit(renderer.StickManMeshId(static_cast<StickManMesh>(mesh), static_cast<StickManDetail>(detail)),
                      material, instances);
    }
}

}  // namespace engine
