/*
 * Turns a string and its rect into a text run for the draw list. Paint works out the colour,
 * anchor point and pixel size, and passes the text on as it is or, with wrap on, as broken up by
 * Wrapped. That result is kept in mutable members, so repainting the same text at the same size
 * and width measures nothing.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/TextMeasurer.h"

namespace engine {
namespace {

// Horizontal and vertical place of the anchor in the rect: 0, 0.5 or 1 (vertical from the top).
glm::vec2 AnchorFraction(TextAnchor anchor) {
  // Relies on TextAnchor being numbered row by row from the upper left: index 5 is column 2, row
  // 1, giving {1, 0.5}.
  const int index = static_cast<int>(anchor);
  return {0.5f * (index % 3), 0.5f * (index / 3)};
}

}  // namespace

std::string Text::Wrapped(std::string_view text, int fontSize, float width) {
  const TextMeasurer& measurer = TextMeasurer::Current();
  const auto fits = [&](std::string_view line) { return measurer.Measure(line, static_cast<float>(fontSize)).x <= width; };
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view rest = text.substr(start, end - start);
    std::string line;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      const std::string_view word = rest.substr(0, space);
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // An empty line takes its word unmeasured, so an overlong word still makes progress. If
      // seven characters fit, "aa bbbb cc" becomes "aa bbbb" and "cc".
      if (line.empty() || fits(candidate)) {
        line = candidate;
      } else {
        out += line;
        out += '\n';
        line = std::string(word);
      }
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    out += line;
    if (end == text.size()) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

glm::vec2 Text::preferredSize() const { return TextMeasurer::Current().Measure(text, static_cast<float>(fontSize)); }

void Text::Paint(const UiPaintContext& context, const UiRect& rect) const {
  glm::vec4 colour = DrawColour();
  colour.a *= context.alpha;
  if (text.empty() || colour.a <= 0.0f || fontSize <= 0) return;
  const glm::vec2 fraction = AnchorFraction(alignment);
  // The fraction counts down from the top, hence the subtraction from yMax.
  const glm::vec2 anchor(rect.xMin() + fraction.x * rect.width, rect.yMax() - fraction.y * rect.height);
  const float pixelSize = static_cast<float>(fontSize) * context.PixelScale().y;
  if (pixelSize <= 0.0f) return;

  const glm::vec2 a = context.ToListPixels(rect.min()), b = context.ToListPixels(rect.max());
  // The conversion can swap which corner is lower, so sorting keeps the box size positive.
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  UiTextRun run;
  run.position = context.ToListPixels(anchor);
  run.pivot = fraction;
  run.pixelSize = pixelSize;
  run.colour = colour;
  run.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  run.clip = context.clip;
  run.alignment = alignment;
  if (!wrap) {
    context.list->AddText(run, text);
    return;
  }
  if (wrappedWidth_ != rect.width || wrappedSize_ != fontSize || wrappedFrom_ != text) {
    wrapped_ = Wrapped(text, fontSize, rect.width);
    wrappedFrom_ = text;
    wrappedWidth_ = rect.width;
    wrappedSize_ = fontSize;
  }
  context.list->AddText(run, wrapped_);
}

}  // namespace engine
