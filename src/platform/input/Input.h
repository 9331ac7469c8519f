#pragma once
// Input state for the current frame. Backends (the window, the headless input script, tests)
// queue events into InputQueue at any time; the frame loop applies them at the start of the
// frame, so every component sees the same state during one frame. Pointer positions are pixels
// with the origin at the bottom-left of the screen; the mouse is the first finger.
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Key.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Type type;
  glm::vec2 position{0.0f};
  Key key = Key::None;
};

// Thread-safe queue that backends fill.
class InputQueue {
 public:
  void PointerDown(glm::vec2 pixels) { Push({InputEvent::Type::PointerDown, pixels, Key::None}); }
  void PointerMove(glm::vec2 pixels) { Push({InputEvent::Type::PointerMove, pixels, Key::None}); }
  void PointerUp(glm::vec2 pixels) { Push({InputEvent::Type::PointerUp, pixels, Key::None}); }
  void KeyDown(Key key) { Push({InputEvent::Type::KeyDown, {}, key}); }
  void KeyUp(Key key) { Push({InputEvent::Type::KeyUp, {}, key}); }
  // A key pressed and released within one frame.
  void KeyPress(Key key) {
    KeyDown(key);
    KeyUp(key);
  }
  void Push(const InputEvent& event);
  // Moves the queued events into `out` (cleared first); reuses both buffers.
  void Drain(std::vector<InputEvent>& out);

 private:
  std::mutex mutex_;
  std::vector<InputEvent> events_;
};

class InputState {
 public:
  InputState() { events_.reserve(64); }
  // Applies the queued events; called by the frame loop at the start of a frame.
  void BeginFrame(InputQueue& queue, glm::vec2 screenSize);

  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  bool pointerHeld() const { return pointerHeld_; }
  glm::vec2 pointerPosition() const { return pointer_; }
  glm::vec2 pointerViewport() const { return viewport_; }
  int touchCount() const { return touchCount_; }
  const Touch& GetTouch(int /*index*/) const { return touch_; }
  bool GetKeyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }
  bool GetKey(Key key) const { return keysHeld_[static_cast<int>(key)]; }
  bool GetKeyUp(Key key) const { return keysUp_[static_cast<int>(key)]; }
  bool anyKeyDown() const;

 private:
  std::vector<InputEvent> events_;
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  glm::vec2 pointer_{0.0f}, viewport_{0.0f};
  int touchCount_ = 0;
  Touch touch_;
  bool keysDown_[static_cast<int>(Key::Count)] = {};
  bool keysHeld_[static_cast<int>(Key::Count)] = {};
  bool keysUp_[static_cast<int>(Key::Count)] = {};
};

// Static facade over the current world's input (mouse button 0 is the finger).
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static int touchCount();
  static const Touch& GetTouch(int index);
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKeyDown();
  static InputQueue& Queue();
};

// Screen of the current world: size in pixels and safe area (zero insets on desktop).
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 96.0f;
  glm::vec4 safeArea{0, 0, 540, 960};  // x, y, width, height in pixels
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static glm::vec4 safeArea();
  // Also resets the safe area to the whole screen.
  static void SetSize(int width, int height);
};

}  // namespace engine
