#pragma once
// The root of a screen UI: a screen-space overlay covering the whole window, drawn over the
// 3D picture. Canvases are drawn in increasing `sortOrder` (ties: the one enabled first is
// drawn first, below); inside a canvas, in hierarchy order, later siblings on top.
//
// A root canvas (one with no canvas above it) places itself so that its world space is screen
// pixels: its Transform sits at the screen centre with the scale factor of its CanvasScaler (1
// without one), and its RectTransform is the screen in canvas units. A canvas under another
// canvas is drawn as part of that one; its sort order is not used. Root canvases should be root
// objects. The object needs a RectTransform; Awake adds one if missing.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)

 public:
  enum class RenderMode : std::uint8_t { ScreenSpaceOverlay };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortOrder = 0;

  Canvas() = default;

  // No canvas above this one. O(depth).
  bool isRootCanvas() const;
  // Pixels per canvas unit, as of the last layout pass.
  float scaleFactor() const { return scaleFactor_; }
  // Sizes and places a root canvas for a screen of this size. O(1) while nothing changes; a new
  // size re-places the whole tree.
  void FitToScreen(glm::vec2 screenPixels);
  // Order in which canvases were enabled (ties of sortOrder).
  std::uint64_t enableSerial() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
