#pragma once
// Reading the pictures of the game's window: the colours its panels, titles, text and buttons
// are drawn in, and how many pixels of a colour a box of the picture holds.
#include <cstdlib>

#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace throng::test {

// The sum of the red, green and blue differences.
inline int ColourDistance(glm::u8vec4 a, glm::u8vec4 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Titles and amounts.
inline bool Gold(glm::u8vec4 p) { return p.r > 200 && p.g > 150 && p.b < 120; }
// Text.
inline bool White(glm::u8vec4 p) { return p.r > 230 && p.g > 230 && p.b > 230; }
// Buttons that go on, and switches that are on.
inline bool Green(glm::u8vec4 p) { return p.g > 150 && p.r < 100 && p.b < 120; }

// Pixels of `match` in the columns x0 to x1 and rows y0 to y1 of `image`, the far ends excluded.
template <class Match>
int CountPixels(const engine::Image& image, int x0, int y0, int x1, int y1, Match match) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (match(image.At(x, y))) ++count;
  return count;
}

}  // namespace throng::test
