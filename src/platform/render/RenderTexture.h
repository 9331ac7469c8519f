#pragma once
// A picture that a camera draws into and images on screen show (a camera's targetTexture, a
// RawImage's renderTexture): its size in pixels, and the GPU target the render system makes for
// it on its first draw. Headless runs never make one: target and texture stay 0. Shared by the
// camera that fills it and the images that show it; the GPU target is freed once nobody holds it.
#include <glm/vec2.hpp>

#include "platform/render/RenderTypes.h"

namespace engine {

struct RenderTexture {
  explicit RenderTexture(glm::ivec2 pixelSize) : size(pixelSize) {}

  glm::ivec2 size;
  RenderTargetId target = 0;  // set by the render system when it made the target
  TextureId texture = 0;      // the target's colour texture, for images
};

}  // namespace engine
