/*
 * Rasterises shapes and text on the CPU into an RGBA image. Each shape works out how much of a
 * pixel it covers and passes that to Cover, which either blends the colour at once or, while a
 * layer is open, only records the coverage. EndLayer then sends the recorded coverage through
 * Cover again with a single colour. Text takes its coverage from glyph atlases that are loaded on
 * first use and kept per pixel size.
 */
#include "app/designer/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace throng::app::designer {

Canvas::Canvas(int width, int height, glm::vec4 background, std::string& error) {
  // An empty path is what makes Ok() false; the picture is still allocated and filled.
  fontPath_ = engine::GlyphAtlas::FindDefaultFont(error);
  image_.width = width;
  image_.height = height;
  image_.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image_.rgba.size(); i += 4)
    for (int c = 0; c < 4; ++c) image_.rgba[i + c] = static_cast<uint8_t>(std::lround(background[c] * 255.0f));
}

// Shapes may reach past the picture, as pixels outside it are dropped here.
void Canvas::Cover(int x, int y, float coverage, const glm::vec4& colour) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0.0f) return;
  const size_t index = static_cast<size_t>(y) * image_.width + x;
  if (layering_) {
    // The larger coverage is kept, not the sum: 0.6 and 0.4 on one pixel give 0.6. The colour
    // passed in is ignored until EndLayer.
    layer_[index] = std::max(layer_[index], std::min(coverage, 1.0f));
    layerLow_ = glm::min(layerLow_, glm::ivec2(x, y));
    layerHigh_ = glm::max(layerHigh_, glm::ivec2(x, y));
    return;
  }
  // Half coverage of a half-transparent colour gives alpha 0.25, so black over white turns 255
  // into 191.
  const float alpha = std::min(coverage, 1.0f) * colour.a;
  uint8_t* pixel = &image_.rgba[index * 4];
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<uint8_t>(std::lround(pixel[c] * (1.0f - alpha) + colour[c] * 255.0f * alpha));
  pixel[3] = 255;
}

void Canvas::FillRect(glm::vec2 from, glm::vec2 to, glm::vec4 colour) {
  const glm::vec2 low = glm::min(from, to), high = glm::max(from, to);
  for (int y = static_cast<int>(std::floor(low.y)); y < static_cast<int>(std::ceil(high.y)); ++y)
    for (int x = static_cast<int>(std::floor(low.x)); x < static_cast<int>(std::ceil(high.x)); ++x) {
      // Edge pixels are covered by the part of them inside the rectangle.
      const float across = std::min(high.x, x + 1.0f) - std::max(low.x, static_cast<float>(x));
      // From x = 2.25 to 4.5, pixel 2 is covered by 0.75, pixel 3 fully and pixel 4 by 0.5.
      const float down = std::min(high.y, y + 1.0f) - std::max(low.y, static_cast<float>(y));
      Cover(x, y, across * down, colour);
    }
}

void Canvas::StrokeRect(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 colour) {
  Line(from, {to.x, from.y}, thickness, colour);
  Line({to.x, from.y}, to, thickness, colour);
  Line(to, {from.x, to.y}, thickness, colour);
  Line({from.x, to.y}, from, thickness, colour);
}

void Canvas::FillCircle(glm::vec2 centre, float radius, glm::vec4 colour) {
  const int x0 = static_cast<int>(std::floor(centre.x - radius - 1)), x1 = static_cast<int>(std::ceil(centre.x + radius + 1));
  const int y0 = static_cast<int>(std::floor(centre.y - radius - 1)), y1 = static_cast<int>(std::ceil(centre.y + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Measured from the pixel's centre, the edge fades over one pixel: with radius 6, a distance
      // of 5.5 gives 1, 6 gives 0.5 and 6.5 gives 0.
      const float d = glm::distance(glm::vec2(x + 0.5f, y + 0.5f), centre);
      Cover(x, y, std::clamp(radius + 0.5f - d, 0.0f, 1.0f), colour);
    }
}

void Canvas::Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 colour) {
  // Thinner lines are drawn as half a pixel thick, so they stay visible.
  const float half = std::max(thickness, 0.5f) * 0.5f;
  // The extra pixel on each side makes room for the soft edge.
  const glm::vec2 low = glm::min(from, to) - half - 1.0f, high = glm::max(from, to) + half + 1.0f;
  const glm::vec2 span = to - from;
  const float length2 = glm::dot(span, span);
  for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y)
    for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      // t marks the nearest point of the segment, and clamping it gives the line round ends. When
      // both ends coincide t is 0, which avoids dividing by zero and draws a dot.
      const float t = length2 > 0.0f ? std::clamp(glm::dot(p - from, span) / length2, 0.0f, 1.0f) : 0.0f;
      const float d = glm::distance(p, from + span * t);
      Cover(x, y, std::clamp(half + 0.5f - d, 0.0f, 1.0f), colour);
    }
}

void Canvas::Polyline(const std::vector<glm::vec2>& points, float thickness, glm::vec4 colour) {
  // One layer for the whole line, so the joints are not blended twice.
  const bool own = !layering_;
  // Inside a caller's layer the line just joins it, and the colour given to that layer's EndLayer
  // applies. Opening another here would wipe what the caller had drawn, as layers do not nest.
  if (own) BeginLayer();
  for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], thickness, colour);
  if (own) EndLayer(colour);
}

engine::GlyphAtlas* Canvas::Font(int size) {
  auto found = fonts_.find(size);
  if (found != fonts_.end()) return found->second.get();
  std::string error;
  auto font = fontPath_.empty() ? nullptr : engine::GlyphAtlas::Load(fontPath_, size, error);
  // A failed load is stored as null too, so that size is not tried again. The returned pointer
  // stays owned by the map.
  return fonts_.emplace(size, std::move(font)).first->second.get();
}

glm::vec2 Canvas::MeasureText(std::string_view text, float size) {
  engine::GlyphAtlas* font = Font(static_cast<int>(std::lround(size)));
  // Rounds the size as Text does, so measured and drawn boxes agree.
  return font ? font->Measure(text, std::round(size)) : glm::vec2(0.0f);
}

glm::vec4 Canvas::Text(std::string_view text, glm::vec2 at, float size, glm::vec4 colour, glm::vec2 pivot) {
  const int pixels = static_cast<int>(std::lround(size));
  engine::GlyphAtlas* font = Font(pixels);
  // Without a font the box has no size but keeps its position, so callers can still lay out from
  // it.
  if (!font) return glm::vec4(at, 0.0f, 0.0f);
  std::vector<engine::GlyphQuad> quads;
  // A whole-pixel origin helps the glyphs line up with the pixel grid.
  const glm::vec2 origin = glm::round(at);
  const glm::vec2 box = font->Layout(text, static_cast<float>(pixels), origin, pivot, quads);
  const std::vector<uint8_t>& atlas = font->Pixels();
  const int side = engine::GlyphAtlas::kAtlasSize;
  for (const engine::GlyphQuad& quad : quads) {
    // The atlas was rasterised at this size, so glyph pixels map one to one.
    const int u0 = static_cast<int>(std::lround(quad.uv.x * side)), v0 = static_cast<int>(std::lround(quad.uv.y * side));
    const int w = static_cast<int>(std::lround(quad.rect.z)), h = static_cast<int>(std::lround(quad.rect.w));
    const int x0 = static_cast<int>(std::lround(quad.rect.x)), y0 = static_cast<int>(std::lround(quad.rect.y));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int u = u0 + x, v = v0 + y;
        if (u < 0 || v < 0 || u >= side || v >= side) continue;
        Cover(x0 + x, y0 + y, atlas[static_cast<size_t>(v) * side + u] / 255.0f, colour);
      }
  }
  // With the origin at (100, 50), pivot (1, 0.5) and a 20 by 10 box, this returns (80, 45, 20,
  // 10).
  return glm::vec4(origin - pivot * box, box);
}

void Canvas::BeginLayer() {
  layer_.assign(static_cast<size_t>(image_.width) * image_.height, 0.0f);
  layering_ = true;
  // The bounds start inside out, so the first covered pixel sets both, and an empty layer gives
  // EndLayer nothing to loop over.
  layerLow_ = glm::ivec2(image_.width, image_.height);
  layerHigh_ = glm::ivec2(-1);
}

void Canvas::EndLayer(glm::vec4 colour) {
  // Must come before the loop, or Cover would write back into the layer instead of the picture.
  layering_ = false;
  for (int y = layerLow_.y; y <= layerHigh_.y; ++y)
    for (int x = layerLow_.x; x <= layerHigh_.x; ++x) {
      const float coverage = layer_[static_cast<size_t>(y) * image_.width + x];
      if (coverage > 0.0f) Cover(x, y, coverage, colour);
    }
  layer_.clear();
}

bool Canvas::Save(const std::string& path, std::string& error) const { return engine::WritePng(path, image_, error); }

}  // namespace throng::app::designer
