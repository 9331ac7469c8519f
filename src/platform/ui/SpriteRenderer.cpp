/*
 * Sizes a world-space sprite quad from its bitmap and the object's scale.
 */
#include "platform/ui/SpriteRenderer.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace engine {

glm::vec2 SpriteRenderer::spriteSize() const {
  const SpriteBitmap* bitmap = SpriteLibrary::Bitmap(sprite_);
  // Tested before the division, so a zero or negative pixelsPerUnit gives zero size.
  if (!bitmap || pixelsPerUnit <= 0.0f) return glm::vec2(0.0f);
  return glm::vec2(bitmap->width, bitmap->height) / pixelsPerUnit;
}

glm::vec2 SpriteRenderer::boundsSize() const {
  const glm::vec3 scale = transform().lossyScale();
  return spriteSize() * glm::vec2(std::abs(scale.x), std::abs(scale.y));
}

}  // namespace engine
