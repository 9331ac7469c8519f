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
  // Breaks lines at spaces so that none is wider than the rect (a longer word keeps a line of
  // its own); `text` itself is left as it is.
  bool wrap = false;

  Text() = default;
  void SetText(std::string value) { text = std::move(value); }
  // Box the text needs at its font size, in canvas units. O(length).
  glm::vec2 preferredSize() const;
  float preferredWidth() const { return preferredSize().x; }

  void Paint(const UiPaintContext& context, const UiRect& rect) const override;

  // `text` broken at spaces into lines no wider than `width` canvas units at `fontSize`, as the
  // current TextMeasurer measures them; its own line breaks stay. O(length) measurements.
  static std::string Wrapped(std::string_view text, int fontSize, float width);

 private:
  // The last wrapping, kept while the text and the width stay the same.
  mutable std::string wrappedFrom_, wrapped_;
  mutable float wrappedWidth_ = -1.0f;
  mutable int wrappedSize_ = 0;
};

}  // namespace engine
