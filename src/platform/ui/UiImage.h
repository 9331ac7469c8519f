#pragma once
// A UI image: a sprite (or a plain colour when it has none) filling its rect: simple, nine-sliced
// by the sprite's border, or filled to `fillAmount` (horizontal, vertical or radial). (engine::Image
// is the renderer's in-memory picture, a different thing.)
#include <cstdint>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteLibrary.h"

namespace engine {

class UiImage : public Graphic {
  ENGINE_COMPONENT(UiImage)

 public:
  enum class Type : std::uint8_t { Simple, Sliced, Filled };
  enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial fills clockwise from 12 o'clock.
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1 (clamped when drawn)
  bool fillCenter = true;   // sliced: draw the middle cell
  // Sliced: sprite pixels per canvas unit of border are divided by this.
  float pixelsPerUnitMultiplier = 1.0f;

  UiImage() = default;

  // Sets the sprite by name (SpriteLibrary); an unknown name logs an error and clears it.
  void SetSprite(std::string_view name);
  void SetSprite(SpriteId id) { sprite_ = id; }
  SpriteId sprite() const { return sprite_; }
  std::string_view spriteName() const { return SpriteLibrary::Name(sprite_); }

  void Paint(const UiPaintContext& context, const UiRect& rect) const override;

 private:
  void PaintSliced(const UiPaintContext& context, const UiRect& rect, const glm::vec4& colour) const;
  void PaintFilled(const UiPaintContext& context, const UiRect& rect, const glm::vec4& colour) const;

  SpriteId sprite_ = 0;
};

}  // namespace engine
