#pragma once
// Base of everything a canvas draws (UiImage, RawImage, Text): a colour, whether it catches the
// pointer, and the tint a Button's colour transition multiplies in. A graphic needs a
// RectTransform on its object; it is drawn when its component is enabled and its object active.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace engine {

class RectTransform;

// Where and how one element is drawn this frame; handed to Graphic::Paint by the list builder.
struct UiPaintContext {
  UiDrawList* list = nullptr;
  glm::mat4 matrix{1.0f};  // element-local canvas units -> screen pixels (origin bottom-left)
  float screenHeight = 0.0f;
  float alpha = 1.0f;      // product of the enclosing CanvasGroups' alphas
  glm::vec4 clip{0.0f};    // scissor in draw-list pixels

  // Adds a quad covering `local` (element-local canvas units); skipped when it has no area or
  // is fully transparent. `colour` is multiplied by `alpha` here.
  void AddQuad(const UiRect& local, const glm::vec4& uv, glm::vec4 colour, SpriteId sprite, int texture,
               float radialFill = -1.0f) const;
  // An element-local point in draw-list pixels (origin top-left).
  glm::vec2 ToListPixels(glm::vec2 local) const;
  // Scale from canvas units to pixels along the element's x and y axes.
  glm::vec2 PixelScale() const;
  // The element's turn on screen in radians, counter-clockwise.
  float Rotation() const;
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Multiplied into `color` when drawn; Button transitions set it.
  glm::vec4 tint{1.0f};

  void SetAlpha(float alpha) { color.a = alpha; }
  // The RectTransform on the same object, or nullptr.
  RectTransform* rectTransform() const;
  glm::vec4 DrawColour() const { return color * tint; }

  // Appends this graphic to the draw list. `rect` is its local rect.
  virtual void Paint(const UiPaintContext& context, const UiRect& rect) const = 0;
};

}  // namespace engine
