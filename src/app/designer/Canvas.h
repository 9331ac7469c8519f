#pragma once
// A picture drawn in memory for the designer's tools: filled rectangles and circles, thick
// anti-aliased lines and text in the game's font, blended over a background, saved as PNG.
// Coordinates are pixels from the top-left corner. Shapes drawn between BeginLayer and EndLayer
// are blended once, in one colour, so overlapping shapes of a shaded area do not darken it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Image.h"

namespace throng::app::designer {

class Canvas {
 public:
  // Empty (Ok() false, `error` set) when the font cannot be found.
  Canvas(int width, int height, glm::vec4 background, std::string& error);
  bool Ok() const { return !fontPath_.empty(); }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }

  void FillRect(glm::vec2 from, glm::vec2 to, glm::vec4 colour);
  void StrokeRect(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 colour);
  void FillCircle(glm::vec2 centre, float radius, glm::vec4 colour);
  void Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 colour);
  void Polyline(const std::vector<glm::vec2>& points, float thickness, glm::vec4 colour);
  // Text of `size` pixels placed so that `pivot` of its box ((0, 0) top-left, (0.5, 0.5) centre)
  // lands on `at`; returns the box's top-left and size as x, y, w, h.
  glm::vec4 Text(std::string_view text, glm::vec2 at, float size, glm::vec4 colour, glm::vec2 pivot = {0.0f, 0.0f});
  glm::vec2 MeasureText(std::string_view text, float size);

  void BeginLayer();
  void EndLayer(glm::vec4 colour);

  // Writes the picture; false with `error` when it cannot.
  bool Save(const std::string& path, std::string& error) const;

 private:
  void Cover(int x, int y, float coverage, const glm::vec4& colour);
  engine::GlyphAtlas* Font(int size);

  engine::Image image_;
  std::string fontPath_;
  std::map<int, std::unique_ptr<engine::GlyphAtlas>> fonts_;
  std::vector<float> layer_;  // coverage per pixel while a layer is open
  bool layering_ = false;
  glm::ivec2 layerLow_{0}, layerHigh_{-1};  // the pixels the open layer has touched
};

}  // namespace throng::app::designer
