#pragma once
// How big a canvas unit is on screen. With ScaleWithScreenSize the canvas keeps the reference
// resolution's proportions: the scale blends (geometrically) between fitting the width
// (match 0) and fitting the height (match 1).
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler)

 public:
  enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                   // ConstantPixelSize
  glm::vec2 referenceResolution{800, 600};    // ScaleWithScreenSize
  float matchWidthOrHeight = 0.0f;            // 0 = width, 1 = height

  CanvasScaler() = default;
  // Pixels per canvas unit on a screen of this size; bad settings fall back to 1. O(1).
  float ScaleFor(glm::vec2 screenPixels) const;
};

}  // namespace engine
