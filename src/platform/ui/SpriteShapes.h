#pragma once
// Anti-aliased shape drawing into RGBA bitmaps with signed distance functions, and the
// recipes of the built-in UI sprites. Coordinates are pixels with y growing downward.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/SpriteLibrary.h"

namespace engine::sprite_shapes {

// Signed distances in pixels: negative inside.
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfThickness);
// A simple polygon given by its corners in order (either winding).
float Polygon(glm::vec2 p, const glm::vec2* corners, int count);

// Blends `colour` over the bitmap wherever the distance is negative, with a one-pixel soft edge.
void Fill(SpriteBitmap& bitmap, const std::function<float(glm::vec2)>& distance, const glm::vec4& colour);
SpriteBitmap Blank(int width, int height);

// The built-in sprite of this name; an empty bitmap when the name is not built in.
SpriteBitmap DrawBuiltIn(std::string_view name);
// Name of the i-th built-in sprite; empty past the last one.
std::string_view BuiltInName(int index);
SpriteBitmap DrawSkinIcon(int skinIndex, const glm::vec4& colour);

}  // namespace engine::sprite_shapes
