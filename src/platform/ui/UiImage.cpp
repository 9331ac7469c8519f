/*
 * Turns a sprite and a rect into quads on the paint context: one for a simple image, up to nine
 * for a sliced one, and one or none for a filled one. Paint picks the branch by type and hands the
 * same colour to it. Rects here have y growing upward while v runs from the top of the sprite, so
 * the low edge of a rect pairs with the high v.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace engine {

void UiImage::SetSprite(std::string_view name) { sprite_ = name.empty() ? 0 : SpriteLibrary::Find(name); }

void UiImage::Paint(const UiPaintContext& context, const UiRect& rect) const {
  const glm::vec4 colour = DrawColour();
  switch (type) {
    case Type::Sliced: PaintSliced(context, rect, colour); break;
    case Type::Filled: PaintFilled(context, rect, colour); break;
    case Type::Simple: context.AddQuad(rect, {0, 0, 1, 1}, colour, sprite_, 0); break;
  }
}

void UiImage::PaintSliced(const UiPaintContext& context, const UiRect& rect, const glm::vec4& colour) const {
  const SpriteBitmap* bitmap = SpriteLibrary::Bitmap(sprite_);
  // Without a bitmap or a border there is nothing to slice, and the size check keeps the divisions
  // by w and h below valid.
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 || bitmap->border == glm::vec4(0.0f)) {
    context.AddQuad(rect, {0, 0, 1, 1}, colour, sprite_, 0);
    return;
  }
  const float unitsPerPixel = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-4f);
  float left = bitmap->border.x * unitsPerPixel, bottom = bitmap->border.y * unitsPerPixel;
  float right = bitmap->border.z * unitsPerPixel, top = bitmap->border.w * unitsPerPixel;
  // Borders wider than the rect shrink together so the corners still meet.
  if (left + right > rect.width && left + right > 0.0f) {
    // With a width of 30 and borders of 20 and 40, k is 0.5, giving 10 and 20, so the middle
    // column has no width.
    const float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0.0f) {
    const float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float w = static_cast<float>(bitmap->width), h = static_cast<float>(bitmap->height);
  const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
  const float us[4] = {0.0f, bitmap->border.x / w, 1.0f - bitmap->border.z / w, 1.0f};
  const float vs[4] = {1.0f, 1.0f - bitmap->border.y / h, bitmap->border.w / h, 0.0f};  // v runs from the top
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      const UiRect cell = UiRect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
      context.AddQuad(cell, {us[column], vs[row + 1], us[column + 1], vs[row]}, colour, sprite_, 0);
    }
}

void UiImage::PaintFilled(const UiPaintContext& context, const UiRect& rect, const glm::vec4& colour) const {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  UiRect part = rect;
  glm::vec4 uv{0, 0, 1, 1};
  switch (fillMethod) {
    case FillMethod::Horizontal:
      part.width = rect.width * amount;
      if (fillOrigin == 1) {
        part.x = rect.xMax() - part.width;
        // The part and its uv shrink together, so the sprite is cropped, not squeezed: 0.25 from
        // the right keeps u from 0.75 to 1.
        uv.x = 1.0f - amount;
      } else {
        uv.z = amount;
      }
      break;
    case FillMethod::Vertical:
      part.height = rect.height * amount;
      if (fillOrigin == 1) {
        part.y = rect.yMax() - part.height;
        uv.w = amount;
      } else {
        uv.y = 1.0f - amount;
      }
      break;
    case FillMethod::Radial360:
      // The radial case keeps the whole rect and passes the amount along with the quad, so it must
      // return before the shared call below.
      context.AddQuad(rect, uv, colour, sprite_, 0, amount);
      return;
  }
  context.AddQuad(part, uv, colour, sprite_, 0);
}

}  // namespace engine
