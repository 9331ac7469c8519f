#pragma once
// A line (or lines, split at '\n') of text placed in its rect by `alignment`. The renderer lays
// the glyphs out; layout code sizes things with preferredSize(), which asks the TextMeasurer.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;

  Text() = default;
  void SetText(std::string value) { text = std::move(value); }
  // Box the text needs at its font size, in canvas units. O(length).
  glm::vec2 preferredSize() const;
  float preferredWidth() const { return preferredSize().x; }

  void Paint(const UiPaintContext& context, const UiRect& rect) const override;
};

}  // namespace engine
