/*
 * Records quads and text runs in arrays of their own, while a command array keeps the one draw
 * order across both by kind and index, and works out a quad's rotated corners.
 */
#include "platform/ui/UiDrawList.h"

#include <cmath>

namespace engine {

void UiDrawList::Clear() {
  commands_.clear();
  quads_.clear();
  texts_.clear();
  chars_.clear();
}

void UiDrawList::AddQuad(const UiQuad& quad) {
  commands_.push_back({UiDrawCommand::Kind::Quad, static_cast<std::uint32_t>(quads_.size())});
  quads_.push_back(quad);
}

void UiDrawList::AddText(const UiTextRun& run, std::string_view text) {
  UiTextRun stored = run;
  // Read before the append, so it marks where this run's characters will begin; the caller's own
  // offset and length are overwritten.
  stored.offset = static_cast<std::uint32_t>(chars_.size());
  stored.length = static_cast<std::uint32_t>(text.size());
  chars_.append(text);
  commands_.push_back({UiDrawCommand::Kind::Text, static_cast<std::uint32_t>(texts_.size())});
  texts_.push_back(stored);
}

void UiQuadCorners(const UiQuad& quad, glm::vec2 out[4]) {
  const glm::vec2 half(0.5f * quad.rect.z, 0.5f * quad.rect.w);
  const glm::vec2 centre(quad.rect.x + half.x, quad.rect.y + half.y);
  // y grows downward, so a counter-clockwise turn on screen is clockwise in these coordinates.
  const float c = std::cos(quad.rotation), s = std::sin(quad.rotation);
  const glm::vec2 offsets[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 d = offsets[i];
    // At a quarter turn c is 0 and s is 1, so an offset of (10, 0) becomes (0, -10), which is up
    // on screen.
    out[i] = centre + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
  }
}

}  // namespace engine
