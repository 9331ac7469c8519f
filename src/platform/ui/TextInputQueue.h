#pragma once
// Typed text (UTF-8) waiting for the focused input field. The window pushes what the keyboard
// or IME produced at any time, from any thread; the EventSystem drains it once per frame and
// hands it to the selected field. Editing keys (Backspace, Return) come through the engine's
// ordinary key events.
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class TextInputQueue {
 public:
  void Push(std::string_view utf8);
  // Moves the queued text into `out` (replacing its contents).
  void Drain(std::string& out);

 private:
  std::mutex mutex_;
  std::string pending_;
};

// The current world's queue (main thread: the lookup creates the world's UI system).
class TextInput {
 public:
  static TextInputQueue& Queue();
};

}  // namespace engine
