/*
 * Serves the installed measurer, or else a shared fallback that sizes text by counting lines and
 * characters.
 */
#include "platform/ui/TextMeasurer.h"

#include <algorithm>

namespace engine {
namespace {
const TextMeasurer* installed = nullptr;
}  // namespace

const TextMeasurer& TextMeasurer::Current() {
  static const FixedAdvanceMeasurer fallback;
  return installed ? *installed : fallback;
}

void TextMeasurer::Install(const TextMeasurer* measurer) { installed = measurer; }

glm::vec2 FixedAdvanceMeasurer::Measure(std::string_view utf8, float fontSize) const {
  if (utf8.empty()) return {0.0f, 0.0f};
  int lines = 1, column = 0, widest = 0;
  for (unsigned char c : utf8) {
    if (c == '\n') {
      ++lines;
      column = 0;
      continue;
    }
    // Bytes of the form 10xxxxxx continue a character, so a two-byte letter adds one column, 11
    // units wide at size 20.
    if ((c & 0xC0) != 0x80) widest = std::max(widest, ++column);  // count lead bytes only
  }
  return {widest * kAdvance * fontSize, lines * kLineHeight * fontSize};
}

}  // namespace engine
