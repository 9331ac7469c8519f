#pragma once
// What the UI looks like this frame, for the renderer: textured quads and text runs in draw
// order (back to front). Built by UiSystem from the active canvases; reused from frame to frame
// so building allocates nothing once the buffers have grown.
//
// Pixels: window pixels with the origin at the TOP-left and y growing downward (as the
// renderer's QuadInstance), so rects go straight into screen quads. Colours are straight
// (not premultiplied) RGBA in 0..1; alpha already includes every enclosing CanvasGroup.
//
// How to draw it: walk `commands` in order. For a quad: scissor to `clip`, place the rect's
// corners with UiQuadCorners (it applies `rotation`), sample the sprite bitmap of
// SpriteLibrary (`sprite`) or the raw texture (`texture`) at `uv` (or plain white when both
// are 0), multiply by `colour`, blend src-alpha / one-minus-src-alpha; when `radialFill` >= 0
// also discard the fragments whose angle around the rect centre, measured clockwise from
// straight up, is beyond radialFill * 360 degrees. For a text run: scissor to `clip`, lay the
// text (UiDrawList::TextOf) out at `pixelSize` so that `pivot` of its box (0,0 top-left,
// 1,1 bottom-right) lands on `position` (GlyphAtlas::Layout does exactly this), tinted by
// `colour`. Consecutive quads with the same sprite, texture and clip can share a draw call.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

using SpriteId = std::uint32_t;  // SpriteLibrary handle, 0 = none

struct UiQuad {
  glm::vec4 rect{0.0f};          // x, y (top-left), width, height, before rotation
  glm::vec4 uv{0, 0, 1, 1};      // u0, v0 (top), u1, v1 (bottom)
  glm::vec4 colour{1.0f};
  glm::vec4 clip{0.0f};          // scissor x, y (top-left), width, height
  float rotation = 0.0f;         // radians, counter-clockwise on screen, about the rect's centre
  float radialFill = -1.0f;      // < 0: none; else the kept share of a clockwise sweep from 12 o'clock
  SpriteId sprite = 0;
  int texture = 0;               // a RawImage texture id, 0 = none
};

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct UiTextRun {
  std::uint32_t offset = 0;      // into the list's character buffer
  std::uint32_t length = 0;
  glm::vec2 position{0.0f};      // pixel point the box's pivot is placed on
  glm::vec2 pivot{0.0f};         // 0,0 box top-left ... 1,1 box bottom-right
  float pixelSize = 0.0f;        // font size in pixels
  glm::vec4 colour{1.0f};
  glm::vec4 box{0.0f};           // the element's rect in pixels (x, y top-left, w, h)
  glm::vec4 clip{0.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct UiDrawCommand {
  enum class Kind : std::uint8_t { Quad, Text };
  Kind kind;
  std::uint32_t index;  // into quads or texts
};

class UiDrawList {
 public:
  // Empties the list, keeping its buffers.
  void Clear();
  void AddQuad(const UiQuad& quad);
  void AddText(const UiTextRun& run, std::string_view text);

  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  const std::vector<UiQuad>& quads() const { return quads_; }
  const std::vector<UiTextRun>& texts() const { return texts_; }
  std::string_view TextOf(const UiTextRun& run) const { return std::string_view(chars_).substr(run.offset, run.length); }

  // Screen size the list was built for, in pixels.
  glm::vec2 screenSize{0.0f};

 private:
  std::vector<UiDrawCommand> commands_;
  std::vector<UiQuad> quads_;
  std::vector<UiTextRun> texts_;
  std::string chars_;
};

// The four corners of a quad in pixels (top-left, top-right, bottom-right, bottom-left), rotated.
void UiQuadCorners(const UiQuad& quad, glm::vec2 out[4]);

}  // namespace engine
