#pragma once
// A mesh made in code (a track ribbon, say) drawn with a material. The geometry is shared by
// every copy of the renderer and never changes once drawn: the render system uploads it on its
// first draw and frees the upload when the last renderer holding it is gone. Headless runs keep
// it as plain data.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/graphics/Material.h"
#include "platform/graphics/Renderers.h"
#include "platform/render/MeshData.h"

namespace engine {

class CustomMeshRenderer : public Renderable {
  ENGINE_COMPONENT(CustomMeshRenderer)
 public:
  std::shared_ptr<const MeshData> mesh;
  MaterialRef material;
  glm::vec4 tint{1.0f};
};

}  // namespace engine
