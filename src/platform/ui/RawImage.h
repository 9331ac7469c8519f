#pragma once
// A texture the renderer owns, by its opaque id, or a camera's picture (RenderTexture).
#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/RenderTexture.h"

#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)

 public:
  int texture = 0;                      // 0: draws the plain colour
  // When set, shown instead of `texture` once the renderer has made it (until then, and in
  // headless runs, the plain colour).
  std::shared_ptr<RenderTexture> renderTexture;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height of the texture shown (v from the top)

  RawImage() = default;
  void Paint(const UiPaintContext& context, const UiRect& rect) const override {
    const int shown = renderTexture ? static_cast<int>(renderTexture->texture) : texture;
    context.AddQuad(rect, {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w}, DrawColour(), 0, shown);
  }
};

}  // namespace engine
