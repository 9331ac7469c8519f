#pragma once
// Draws the UI draw list through the renderer: sprite quads (each SpriteLibrary bitmap uploaded
// once, again when it changes), raw textures and text, in list order on top of the 3D picture,
// each clipped to its scissor, turned by its rotation and cut to its radial fill.
#include <cstdint>
#include <unordered_map>

#include "platform/render/RenderTypes.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Renderer;

class UiRenderer {
 public:
  void Draw(Renderer& renderer, const UiDrawList& list);

 private:
  TextureId TextureFor(Renderer& renderer, SpriteId sprite);

  struct Uploaded {
    TextureId texture = 0;
    std::uint32_t version = 0;
  };
  std::unordered_map<SpriteId, Uploaded> sprites_;
};

}  // namespace engine
