#pragma once
// An axis-aligned rectangle: x, y of its minimum corner and its width and height. Used in canvas
// units (y up) by the layout and in pixels by hit tests and the draw list.
#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }

  // Edges count as inside, so neighbouring rects share their border.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

  static UiRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  // The overlap of two rects; zero-sized when they do not meet.
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return FromMinMax(lo, hi);
  }
};

}  // namespace engine
