/*
 * Maps an SDL event to zero or more window events, with mouse and finger positions converted to
 * drawable pixels. Translate routes by event type; key and quit events need no state, while
 * pointer events use mouseDown_ and the slot table to drop releases that have no matching press. A
 * finger keeps its slot number as pointer id from down to up. The last position of each pointer is
 * stored as it is reported, so that losing focus can release it there.
 */
#include "platform/window/EventTranslator.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

namespace engine {
namespace {

WindowEvent PointerEvent(WindowEventType type, PointerSource source, int id, glm::vec2 position,
                         bool pressed) {
  WindowEvent e;
  e.type = type;
  e.source = source;
  e.pointerId = id;
  e.x = position.x;
  e.y = position.y;
  e.pressed = pressed;
  return e;
}

glm::vec2 MouseToDrawable(int x, int y, const SurfaceMetrics& metrics) {
  // A window of 800 by 600 with a drawable of 1600 by 1200 gives a scale of 2, so (100, 50)
  // becomes (200, 100). The floor of 1 avoids dividing by zero when a window side is 0.
  const glm::vec2 scale = glm::vec2(metrics.drawableSize) / glm::vec2(glm::max(metrics.windowSize, 1));
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

void CopyName(std::string_view name, char (&out)[24]) {
  // Leaves one byte for the terminator, so names longer than 23 bytes are cut.
  const std::size_t n = std::min(name.size(), sizeof(out) - 1);
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

WindowEvent KeyEvent(const SDL_KeyboardEvent& key) {
  WindowEvent e;
  e.type = key.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
  e.keycode = key.keysym.sym;
  e.key = KeyFromSdlKeycode(key.keysym.sym);
  e.repeat = key.repeat != 0;
  const std::string_view name = KeyName(e.key);
  // The name from KeyName wins; SDL's is the fallback when that is empty.
  CopyName(name.empty() ? std::string_view(SDL_GetKeyName(key.keysym.sym)) : name, e.keyName);
  return e;
}

}  // namespace

void EventTranslator::Translate(const SDL_Event& event, const SurfaceMetrics& metrics,
                                std::vector<WindowEvent>& out) {
  switch (event.type) {
    case SDL_QUIT: {
      WindowEvent e;
      e.type = WindowEventType::Quit;
      out.push_back(e);
      return;
    }
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event, metrics, out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.push_back(KeyEvent(event.key));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      TranslateMouse(event, metrics, out);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      TranslateTouch(event, metrics, out);
      return;
    default:
      return;
  }
}

void EventTranslator::TranslateWindowEvent(const SDL_Event& event, const SurfaceMetrics& metrics,
                                           std::vector<WindowEvent>& out) {
  WindowEvent e;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      e.type = WindowEventType::Resized;
      // The size comes from metrics, not from the event, so the caller must pass metrics that
      // already reflect the resize.
      e.width = metrics.drawableSize.x;
      e.height = metrics.drawableSize.y;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      e.type = WindowEventType::FocusGained;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Runs before the push at the end, so the releases come ahead of FocusLost in the output.
      ReleaseAllPointers(out);
      e.type = WindowEventType::FocusLost;
      break;
    default:
      return;
  }
  out.push_back(e);
}

void EventTranslator::TranslateMouse(const SDL_Event& event, const SurfaceMetrics& metrics,
                                     std::vector<WindowEvent>& out) {
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    lastMousePosition_ = MouseToDrawable(event.motion.x, event.motion.y, metrics);
    out.push_back(
        PointerEvent(WindowEventType::PointerMove, PointerSource::Mouse, 0, lastMousePosition_, mouseDown_));
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (down == mouseDown_) return;  // an up whose down happened outside the window, or a repeat
  mouseDown_ = down;
  lastMousePosition_ = MouseToDrawable(button.x, button.y, metrics);
  out.push_back(PointerEvent(down ? WindowEventType::PointerDown : WindowEventType::PointerUp,
                             PointerSource::Mouse, 0, lastMousePosition_, down));
}

void EventTranslator::TranslateTouch(const SDL_Event& event, const SurfaceMetrics& metrics,
                                     std::vector<WindowEvent>& out) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  // SDL gives finger coordinates as fractions of the window: (0.5, 0.25) on a drawable of 1600 by
  // 1200 is pixel (800, 300).
  const glm::vec2 position =
      glm::clamp(glm::vec2(finger.x, finger.y), 0.0f, 1.0f) * glm::vec2(metrics.drawableSize);
  int slot = -1;
  WindowEventType type = WindowEventType::PointerMove;
  if (event.type == SDL_FINGERDOWN) {
    slot = AcquireTouchSlot(finger.fingerId);
    type = WindowEventType::PointerDown;
  } else {
    slot = FindTouchSlot(finger.fingerId);
    if (event.type == SDL_FINGERUP) type = WindowEventType::PointerUp;
  }
  if (slot < 0) return;  // more fingers than slots, or a finger we never saw go down
  lastTouchPosition_[slot] = position;
  const bool up = type == WindowEventType::PointerUp;
  // The slot is free for the next finger, but its number still goes out below, so the release
  // carries the same id as the press.
  if (up) slotUsed_[slot] = false;
  out.push_back(PointerEvent(type, PointerSource::Touch, slot, position, !up));
}

void EventTranslator::ReleaseAllPointers(std::vector<WindowEvent>& out) {
  if (mouseDown_) {
    // With this cleared, a real button release that arrives later matches the state and is
    // dropped, not sent twice.
    mouseDown_ = false;
    out.push_back(
        PointerEvent(WindowEventType::PointerUp, PointerSource::Mouse, 0, lastMousePosition_, false));
  }
  for (int slot = 0; slot < kMaxTouches; ++slot) {
    if (!slotUsed_[slot]) continue;
    // Moves of a finger still on the screen now find no slot and are ignored until it goes down
    // again.
    slotUsed_[slot] = false;
    out.push_back(PointerEvent(WindowEventType::PointerUp, PointerSource::Touch, slot,
                               lastTouchPosition_[slot], false));
  }
}

int EventTranslator::AcquireTouchSlot(std::int64_t fingerId) {
  // A second down for a held finger reuses its slot instead of taking another.
  if (const int existing = FindTouchSlot(fingerId); existing >= 0) return existing;
  // Takes the lowest free slot: with 0 and 1 held, lifting 0 gives the next finger 0.
  for (int slot = 0; slot < kMaxTouches; ++slot) {
    if (slotUsed_[slot]) continue;
    slotUsed_[slot] = true;
    fingerIds_[slot] = fingerId;
    return slot;
  }
  return -1;
}

int EventTranslator::FindTouchSlot(std::int64_t fingerId) const {
  // The used flag must be checked too, because a freed slot keeps its old finger id and an
  // untouched one holds 0.
  for (int slot = 0; slot < kMaxTouches; ++slot)
    if (slotUsed_[slot] && fingerIds_[slot] == fingerId) return slot;
  return -1;
}

}  // namespace engine
