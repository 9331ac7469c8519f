#pragma once
// Turns SDL events into WindowEvents. Pure apart from its finger-slot table, so it can be fed
// hand-made SDL_Event values in tests. Mouse events that SDL synthesises from touches, and touch
// events it synthesises from the mouse, are dropped so one physical finger gives one pointer.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/window/WindowEvent.h"

union SDL_Event;

namespace engine {

// Sizes needed to turn SDL coordinates into drawable pixels.
struct SurfaceMetrics {
  glm::ivec2 windowSize{1, 1};    // SDL window coordinates (mouse events use these)
  glm::ivec2 drawableSize{1, 1};  // GL framebuffer pixels (differs on high-DPI screens)
};

class EventTranslator {
 public:
  static constexpr int kMaxTouches = 10;

  // Appends the events that `event` means to `out` (none for events the engine does not use).
  // Losing focus first releases every pointer that is down, so no drag stays stuck. Cost: a few
  // comparisons; touch events scan the 10-slot table. No allocation once `out` has capacity.
  void Translate(const SDL_Event& event, const SurfaceMetrics& metrics, std::vector<WindowEvent>& out);

 private:
  void TranslateWindowEvent(const SDL_Event& event, const SurfaceMetrics& metrics,
                            std::vector<WindowEvent>& out);
  void TranslateMouse(const SDL_Event& event, const SurfaceMetrics& metrics, std::vector<WindowEvent>& out);
  void TranslateTouch(const SDL_Event& event, const SurfaceMetrics& metrics, std::vector<WindowEvent>& out);
  void ReleaseAllPointers(std::vector<WindowEvent>& out);
  int AcquireTouchSlot(std::int64_t fingerId);
  int FindTouchSlot(std::int64_t fingerId) const;

  std::array<std::int64_t, kMaxTouches> fingerIds_{};
  std::array<bool, kMaxTouches> slotUsed_{};
  std::array<glm::vec2, kMaxTouches> lastTouchPosition_{};
  bool mouseDown_ = false;
  glm::vec2 lastMousePosition_{0.0f, 0.0f};
};

}  // namespace engine
