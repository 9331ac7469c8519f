#pragma once
// How wide and tall a text is, for layout. The renderer installs one backed by its font; without
// one (headless runs, tests) a fixed-advance measure is used, so layouts are the same everywhere
// a font is absent.
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Size of the text's box at `fontSize`: the widest line by the number of lines ('\n' splits).
  virtual glm::vec2 Measure(std::string_view utf8, float fontSize) const = 0;

  // The installed measurer, or the fixed-advance one. The installer keeps it alive.
  static const TextMeasurer& Current();
  static void Install(const TextMeasurer* measurer);
};

// Every code point advances `advance` em; lines are `lineHeight` em. O(bytes).
class FixedAdvanceMeasurer final : public TextMeasurer {
 public:
  static constexpr float kAdvance = 0.55f;
  static constexpr float kLineHeight = 1.2f;
  glm::vec2 Measure(std::string_view utf8, float fontSize) const override;
};

}  // namespace engine
