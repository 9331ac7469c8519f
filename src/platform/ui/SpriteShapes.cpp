/*
 * Draws sprites as stacks of flat shapes: each recipe starts from a transparent Blank bitmap and
 * calls Fill once per shape, back to front, so a later shape covers the earlier ones. Fill asks a
 * distance function about each pixel centre and turns the answer into coverage. Shapes therefore
 * combine by arithmetic on distances: min joins two, max keeps their overlap, and abs minus a half
 * width leaves a ring. DrawBuiltIn finds its recipe in a name table, while DrawSkinIcon puts a hat
 * on a common figure.
 */
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::sprite_shapes {
namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr float kPi = 3.14159265358979f;

glm::vec4 Shade(const glm::vec4& colour, float factor) {
  return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a};
}

SpriteBitmap Panel() {
  SpriteBitmap b = Blank(64, 64);
  // Half size 31 around 32 leaves one pixel of margin for the soft edge. The corners end at 1 + 20
  // = 21 pixels, inside the 24 pixel border, so slicing stretches only straight edges; a larger
  // radius needs a larger border.
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {32, 32}, {31, 31}, 20); }, kWhite);
  b.border = {24, 24, 24, 24};
  return b;
}

SpriteBitmap Disc() {
  SpriteBitmap b = Blank(64, 64);
  Fill(b, [](glm::vec2 p) { return Circle(p, {32, 32}, 31); }, kWhite);
  return b;
}

SpriteBitmap Coin() {
  SpriteBitmap b = Blank(128, 128);
  const glm::vec4 rim{0.80f, 0.52f, 0.08f, 1}, face{1.0f, 0.80f, 0.20f, 1}, shine{1.0f, 0.93f, 0.55f, 1};
  Fill(b, [](glm::vec2 p) { return Circle(p, {64, 64}, 58); }, rim);
  Fill(b, [](glm::vec2 p) { return Circle(p, {64, 64}, 46); }, face);
  // The abs turns the circle into a ring: 2.5 pixels to each side of radius 36, so from 33.5 to
  // 38.5.
  Fill(b, [](glm::vec2 p) { return std::abs(Circle(p, {64, 64}, 36)) - 2.5f; }, rim);
  Fill(b, [](glm::vec2 p) { return Segment(p, {44, 40}, {54, 32}, 4); }, shine);
  return b;
}

SpriteBitmap Diamond() {
  SpriteBitmap b = Blank(128, 128);
  static constexpr std::array<glm::vec2, 5> gem = {{{36, 24}, {92, 24}, {120, 52}, {64, 116}, {8, 52}}};
  // Shares its four corners with the gem, so the lighter top lines up with the body's outline;
  // move them together.
  static constexpr std::array<glm::vec2, 4> crown = {{{36, 24}, {92, 24}, {120, 52}, {8, 52}}};
  const glm::vec4 body{0.20f, 0.70f, 0.98f, 1}, top{0.55f, 0.88f, 1.0f, 1}, edge{0.10f, 0.45f, 0.80f, 1};
  Fill(b, [](glm::vec2 p) { return Polygon(p, gem.data(), 5); }, body);
  Fill(b, [](glm::vec2 p) { return Polygon(p, crown.data(), 4); }, top);
  Fill(b, [](glm::vec2 p) { return Segment(p, {42, 52}, {64, 110}, 1.5f); }, edge);
  Fill(b, [](glm::vec2 p) { return Segment(p, {86, 52}, {64, 110}, 1.5f); }, edge);
  Fill(b, [](glm::vec2 p) { return Segment(p, {12, 52}, {116, 52}, 1.5f); }, edge);
  return b;
}

SpriteBitmap Lock() {
  SpriteBitmap b = Blank(128, 128);
  const glm::vec4 metal{0.72f, 0.74f, 0.78f, 1}, body{0.98f, 0.74f, 0.18f, 1}, hole{0.25f, 0.18f, 0.08f, 1};
  // Shackle: the upper half of a ring, then two legs down into the body.
  Fill(b,
       [](glm::vec2 p) {
         // The ring runs from radius 18 to 34. The legs stand at x = 64 - 26 and 64 + 26 with the
         // same half thickness of 8, so they meet it at y = 48 without a step. Their round ends
         // reach y = 72 and vanish under the body, which is filled next and starts at y = 54.
         const float ring = std::abs(Circle(p, {64, 48}, 26)) - 8;
         return p.y <= 48 ? ring : std::min(Segment(p, {38, 48}, {38, 64}, 8), Segment(p, {90, 48}, {90, 64}, 8));
       },
       metal);
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 86}, {44, 32}, 10); }, body);
  Fill(b, [](glm::vec2 p) { return std::min(Circle(p, {64, 80}, 9), Segment(p, {64, 80}, {64, 100}, 4)); }, hole);
  return b;
}

SpriteBitmap Tick() {
  SpriteBitmap b = Blank(128, 128);
  // Both strokes share the point (50, 94), where their round ends form the joint.
  Fill(b, [](glm::vec2 p) { return std::min(Segment(p, {22, 66}, {50, 94}, 11), Segment(p, {50, 94}, {106, 32}, 11)); },
       kWhite);
  return b;
}

SpriteBitmap VideoBadge() {
  SpriteBitmap b = Blank(128, 128);
  static constexpr std::array<glm::vec2, 3> play = {{{50, 40}, {50, 88}, {88, 64}}};
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 64}, {58, 42}, 16); }, {1.0f, 0.42f, 0.22f, 1});
  // Taking 2 off the distance grows the triangle by two pixels and rounds its corners.
  Fill(b, [](glm::vec2 p) { return Polygon(p, play.data(), 3) - 2; }, kWhite);
  return b;
}

SpriteBitmap Close() {
  SpriteBitmap b = Blank(128, 128);
  Fill(b, [](glm::vec2 p) { return std::min(Segment(p, {30, 30}, {98, 98}, 11), Segment(p, {98, 30}, {30, 98}, 11)); },
       kWhite);
  return b;
}

SpriteBitmap Arrow() {
  SpriteBitmap b = Blank(128, 128);
  static constexpr std::array<glm::vec2, 3> head = {{{70, 22}, {118, 64}, {70, 106}}};
  // The shaft ends at x = 78 and the head starts at x = 70, so the overlap hides the joint.
  Fill(b, [](glm::vec2 p) { return std::min(RoundBox(p, {44, 64}, {34, 14}, 6), Polygon(p, head.data(), 3)); },
       kWhite);
  return b;
}

SpriteBitmap Star() {
  SpriteBitmap b = Blank(128, 128);
  std::array<glm::vec2, 10> points;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downward, and turns 36 degrees a step. Even corners are tips
    // and odd ones notches; corner 0 lands at (64, 8).
    const float angle = -kPi / 2 + i * kPi / 5;
    const float radius = (i % 2 == 0) ? 60.0f : 25.0f;
    points[i] = glm::vec2(64, 68) + radius * glm::vec2(std::cos(angle), std::sin(angle));
  }
  Fill(b, [&](glm::vec2 p) { return Polygon(p, points.data(), 10); }, {1.0f, 0.84f, 0.15f, 1});
  return b;
}

// A piggy bank seen from the side: body, ear, snout with nostrils, legs, eye and coin slot.
SpriteBitmap Pig() {
  SpriteBitmap b = Blank(128, 128);
  const glm::vec4 body{1.0f, 0.62f, 0.72f, 1}, dark{0.86f, 0.40f, 0.52f, 1}, ink{0.25f, 0.10f, 0.16f, 1};
  static constexpr std::array<glm::vec2, 3> ear = {{{38, 30}, {54, 34}, {40, 48}}};
  // The legs go first so that the body covers their tops and only the feet show below it.
  Fill(b, [](glm::vec2 p) { return std::min(RoundBox(p, {46, 104}, {7, 12}, 4), RoundBox(p, {82, 104}, {7, 12}, 4)); },
       dark);
  Fill(b, [](glm::vec2 p) { return Circle(p, {64, 70}, 40); }, body);
  Fill(b, [](glm::vec2 p) { return Polygon(p, ear.data(), 3); }, dark);
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {108, 74}, {10, 13}, 5); }, dark);
  Fill(b, [](glm::vec2 p) { return std::min(Circle(p, {106, 70}, 2.5f), Circle(p, {106, 79}, 2.5f)); }, ink);
  Fill(b, [](glm::vec2 p) { return Circle(p, {84, 58}, 4.5f); }, ink);
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {60, 36}, {14, 3}, 2); }, ink);
  // A small ring whose outer edge reaches x = 26, just over the body's left side at about x = 24,
  // so the two touch.
  Fill(b, [](glm::vec2 p) { return std::abs(Circle(p, {18, 66}, 6)) - 2.0f; }, dark);
  return b;
}

struct BuiltIn {
  std::string_view name;
  SpriteBitmap (*draw)();
};
// The row order is the index order of BuiltInName. Keep the array size equal to the number of
// rows: a larger one would leave rows with an empty name and a null draw pointer, which
// DrawBuiltIn would call when given an empty name.
constexpr std::array<BuiltIn, 11> kBuiltIns = {{{"panel", Panel},
                                                {"circle", Disc},
                                                {"coin", Coin},
                                                {"diamond", Diamond},
                                                {"lock", Lock},
                                                {"tick", Tick},
                                                {"video", VideoBadge},
                                                {"close", Close},
                                                {"arrow", Arrow},
                                                {"star", Star},
                                                {"pig", Pig}}};

// Hats for skin icons; the head is a circle of radius 30 centred at (64, 70).
void DrawHat(SpriteBitmap& b, int style, const glm::vec4& colour) {
  const glm::vec4 dark = Shade(colour, 0.55f);
  switch (style) {
    case 1:  // cap: a dome with a brim to the right
      // The max cuts the disc off below y = 52, leaving a dome from y = 25 down to the brim.
      Fill(b, [](glm::vec2 p) { return std::max(Circle(p, {64, 56}, 31), p.y - 52); }, dark);
      Fill(b, [](glm::vec2 p) { return RoundBox(p, {80, 52}, {30, 5}, 4); }, dark);
      break;
    case 2:  // top hat
      Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 24}, {22, 22}, 3); }, dark);
      Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 46}, {40, 5}, 4); }, dark);
      break;
    case 3: {  // crown
      static constexpr std::array<glm::vec2, 7> crown = {
          {{34, 50}, {34, 18}, {49, 34}, {64, 12}, {79, 34}, {94, 18}, {94, 50}}};
      Fill(b, [](glm::vec2 p) { return Polygon(p, crown.data(), 7); }, {1.0f, 0.82f, 0.18f, 1});
      break;
    }
    case 4: {  // horns
      static constexpr std::array<glm::vec2, 3> left = {{{36, 52}, {22, 10}, {54, 44}}};
      static constexpr std::array<glm::vec2, 3> right = {{{92, 52}, {106, 10}, {74, 44}}};
      Fill(b, [](glm::vec2 p) { return std::min(Polygon(p, left.data(), 3), Polygon(p, right.data(), 3)); }, dark);
      break;
    }
    case 5:  // helmet with a visor slit
      Fill(b, [](glm::vec2 p) { return std::max(Circle(p, {64, 66}, 34), p.y - 70); }, dark);
      Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 62}, {24, 3}, 2); }, {0.1f, 0.1f, 0.1f, 1});
      break;
    default:  // bare head
      break;
  }
}

}  // namespace

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
  // q is the offset from an inner box shrunk by the radius. Outside that box the length term
  // measures to its corner or side; inside, the min term gives the negative depth. For the panel's
  // centre q is -31 + 20 = -11 on both axes, so the result is 0 - 11 - 20 = -31.
  const glm::vec2 q = glm::abs(p - centre) - halfSize + radius;
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfThickness) {
  const glm::vec2 pa = p - a, ba = b - a;
  // h is how far along a to b the nearest point lies; clamping it to the ends is what makes the
  // caps round. The two points must differ, or this divides zero by zero.
  const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfThickness;
}

// Keeps the smallest squared distance to an edge and takes one root at the end; the sign comes
// from counting edge crossings. Needs at least one corner, as the first is read before the loop.
float Polygon(glm::vec2 p, const glm::vec2* corners, int count) {
  float nearest = glm::dot(p - corners[0], p - corners[0]);
  bool inside = false;
  // j trails i and starts at the last corner, so the first edge handled is the one that closes the
  // outline.
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const glm::vec2 edge = corners[j] - corners[i];
    const glm::vec2 w = p - corners[i];
    const glm::vec2 closest = w - edge * glm::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::dot(closest, closest));
    // Crossing test along +x for the inside/outside sign.
    const bool straddles = (corners[i].y > p.y) != (corners[j].y > p.y);
    // An edge that straddles p.y has a non-zero edge.y, so the division is valid only behind that
    // test.
    if (straddles && p.x < corners[i].x + (p.y - corners[i].y) * edge.x / edge.y) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
}

SpriteBitmap Blank(int width, int height) {
  SpriteBitmap b;
  b.width = width;
  b.height = height;
  // The cast comes first so that the product is computed in size_t, not int. Zero bytes mean fully
  // transparent.
  b.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  return b;
}

void Fill(SpriteBitmap& bitmap, const std::function<float(glm::vec2)>& distance, const glm::vec4& colour) {
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      // Coverage is 1 from half a pixel inside, 0.5 on the outline and 0 from half a pixel
      // outside; a distance of 0.2 gives 0.3.
      const float coverage = glm::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      std::uint8_t* px = &bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4];
      const float srcA = colour.a * coverage;
      const float dstA = px[3] / 255.0f;
      const float outA = srcA + dstA * (1.0f - srcA);
      for (int c = 0; c < 3; ++c) {
        const float dst = px[c] / 255.0f;
        // Straight alpha needs the weighted sum divided by the resulting alpha. White at half
        // coverage over an empty pixel gives 0.5 / 0.5 = 1, so rgb stays 255 with alpha 128 and
        // the edge gets no dark fringe.
        const float out = outA > 0.0f ? (colour[c] * srcA + dst * dstA * (1.0f - srcA)) / outA : 0.0f;
        px[c] = static_cast<std::uint8_t>(std::lround(glm::clamp(out, 0.0f, 1.0f) * 255.0f));
      }
      px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
    }
}

// An index outside the table yields an empty name, so a caller can count up from 0 until it meets
// one.
std::string_view BuiltInName(int index) {
  return index >= 0 && index < static_cast<int>(kBuiltIns.size()) ? kBuiltIns[index].name : std::string_view{};
}

SpriteBitmap DrawBuiltIn(std::string_view name) {
  for (const BuiltIn& b : kBuiltIns)
    if (b.name == name) return b.draw();
  return {};
}

SpriteBitmap DrawSkinIcon(int skinIndex, const glm::vec4& colour) {
  SpriteBitmap b = Blank(128, 128);
  // Alpha is forced to 1, so the figure is opaque whatever the alpha of the given colour.
  const glm::vec4 body{glm::vec3(colour), 1.0f};
  // The box reaches y = 142, past the bitmap's bottom, so its lower corners are cropped.
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 122}, {42, 20}, 18); }, body);  // shoulders
  Fill(b, [](glm::vec2 p) { return RoundBox(p, {64, 100}, {8, 8}, 2); }, body);     // neck
  Fill(b, [](glm::vec2 p) { return Circle(p, {64, 70}, 30); }, body);               // head
  const glm::vec4 eye{0.08f, 0.08f, 0.1f, 1};
  Fill(b, [](glm::vec2 p) { return std::min(Circle(p, {53, 72}, 4), Circle(p, {75, 72}, 4)); }, eye);
  // The second modulo brings negative indexes into 0..5: -1 becomes 5, and 7 becomes 1. Drawn
  // last, the hat covers the head.
  DrawHat(b, ((skinIndex % 6) + 6) % 6, colour);
  return b;
}

}  // namespace engine::sprite_shapes
