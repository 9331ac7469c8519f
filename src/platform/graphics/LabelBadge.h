#pragma once
// Badge labels (see TextLabel::Badge): where each lands on the picture and how it is drawn.
// A frame's badges are gathered first and placed together, the largest first, so one never
// lies over another: a badge that would is moved beside it (or above, when there is no room).
#include <optional>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderTypes.h"

namespace engine {

class Renderer;
class TextLabel;

struct BadgeLayout {
  glm::vec4 plate{0.0f};  // x, y (top-left), width, height in pixels
  float textHeight = 0.0f;
};

// The plate of a badge of `textSize` pixels of text whose bottom centre should be at `anchor`
// (pixels, top-left origin), moved inside `picture` with `margin` pixels to spare. A bar of a
// third of the text's height is added under the text when `withBar`.
BadgeLayout PlaceBadge(glm::vec2 anchor, glm::vec2 textSize, bool withBar, glm::vec2 picture, float margin);

// `moving` shifted so that it does not overlap `fixed`: beside it on the side of its own centre
// when that stays inside `picture` (with `margin`), else above it. Unchanged when apart.
glm::vec4 AvoidPlate(glm::vec4 moving, glm::vec4 fixed, glm::vec2 picture, float margin);

// Screen position (pixels, top-left origin) of `point`; nullopt behind the camera.
std::optional<glm::vec2> ProjectToPicture(const glm::mat4& viewProjection, glm::vec3 point, glm::vec2 picture);

class BadgeBoard {
 public:
  void Clear() { badges_.clear(); }
  // Notes `label`'s badge for this frame (nothing when its figure is out of the picture).
  void Add(Renderer& renderer, FontId font, const TextLabel& label, const PassSettings& pass, glm::vec2 picture);
  // Places the noted badges and queues them (plate, rim, bar, text) as screen quads.
  void Draw(Renderer& renderer, FontId font, glm::vec2 picture);

 private:
  struct Noted {
    const TextLabel* label;
    BadgeLayout layout;
    float margin;
  };
  std::vector<Noted> badges_;
};

}  // namespace engine
