#pragma once
// A texture the renderer owns (a camera's render texture, for instance), by its opaque id.
#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)

 public:
  int texture = 0;                      // 0: draws the plain colour
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height of the texture shown (v from the top)

  RawImage() = default;
  void Paint(const UiPaintContext& context, const UiRect& rect) const override {
    context.AddQuad(rect, {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w}, DrawColour(), 0, texture);
  }
};

}  // namespace engine
