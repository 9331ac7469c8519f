/*
 * Converts a graphic's local rectangle into a screen quad for the paint list.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

glm::vec2 UiPaintContext::ToListPixels(glm::vec2 local) const {
  const glm::vec4 p = matrix * glm::vec4(local, 0.0f, 1.0f);
  // The list counts y downwards: on a screen 600 high, y 100 becomes 500.
  return {p.x, screenHeight - p.y};
}

// Column lengths give the scale free of rotation: an x column of (0, 2) is scale 2, and Rotation()
// reads the same column as a quarter turn.
glm::vec2 UiPaintContext::PixelScale() const {
  return {std::hypot(matrix[0][0], matrix[0][1]), std::hypot(matrix[1][0], matrix[1][1])};
}

float UiPaintContext::Rotation() const { return std::atan2(matrix[0][1], matrix[0][0]); }

void UiPaintContext::AddQuad(const UiRect& local, const glm::vec4& uv, glm::vec4 colour, SpriteId sprite, int texture,
                             float radialFill) const {
  colour.a *= alpha;
  if (colour.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  const glm::vec2 size = local.size() * PixelScale();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const glm::vec2 centre = ToListPixels(local.center());
  UiQuad quad;
  // The rect is laid out unrotated about the transformed centre; the turn travels separately in
  // quad.rotation.
  quad.rect = {centre.x - 0.5f * size.x, centre.y - 0.5f * size.y, size.x, size.y};
  quad.uv = uv;
  quad.colour = colour;
  quad.clip = clip;
  quad.rotation = Rotation();
  quad.radialFill = radialFill;
  quad.sprite = sprite;
  quad.texture = texture;
  list->AddQuad(quad);
}

}  // namespace engine
