#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/TextMeasurer.h"

namespace engine {
namespace {

// Horizontal and vertical place of the anchor in the rect: 0, 0.5 or 1 (vertical from the top).
glm::vec2 AnchorFraction(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {0.5f * (index % 3), 0.5f * (index / 3)};
}

}  // namespace

glm::vec2 Text::preferredSize() const { return TextMeasurer::Current().Measure(text, static_cast<float>(fontSize)); }

void Text::Paint(const UiPaintContext& context, const UiRect& rect) const {
  glm::vec4 colour = DrawColour();
  colour.a *= context.alpha;
  if (text.empty() || colour.a <= 0.0f || fontSize <= 0) return;
  const glm::vec2 fraction = AnchorFraction(alignment);
  const glm::vec2 anchor(rect.xMin() + fraction.x * rect.width, rect.yMax() - fraction.y * rect.height);
  const float pixelSize = static_cast<float>(fontSize) * context.PixelScale().y;
  if (pixelSize <= 0.0f) return;

  const glm::vec2 a = context.ToListPixels(rect.min()), b = context.ToListPixels(rect.max());
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  UiTextRun run;
  run.position = context.ToListPixels(anchor);
  run.pivot = fraction;
  run.pixelSize = pixelSize;
  run.colour = colour;
  run.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  run.clip = context.clip;
  run.alignment = alignment;
  context.list->AddText(run, text);
}

}  // namespace engine
