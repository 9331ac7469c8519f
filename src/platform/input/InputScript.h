#pragma once
// A pointer-and-key script for headless runs: one JSON object per line, each due at a frame or at
// a time (game-independent unscaled seconds since the run started):
//   {"frame": 10, "pointer": "down", "x": 0.5, "y": 0.3}
//   {"time": 1.25, "pointer": "move", "x": 0.7, "y": 0.3}
//   {"frame": 90, "pointer": "up", "x": 0.7, "y": 0.3}
//   {"frame": 120, "key": "B"}                (pressed and released in that frame)
//   {"time": 2.5, "tap": "mBtnShop"}          (press at the centre of the widget of that name,
//                                              release in the next frame)
// x and y are viewport units (0..1 from the bottom-left), so a script fits any screen size.
// Blank lines and lines starting with '#' are skipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"

namespace engine {

struct ScriptedInput {
  int64_t frame = -1;  // due at this frame, or
  double time = -1.0;  // due at this unscaled time
  enum class Kind { PointerDown, PointerMove, PointerUp, Key, Tap } kind = Kind::PointerMove;
  glm::vec2 viewport{0.0f};
  Key key = Key::None;
  std::string widget;  // Tap: the object name of the widget
};

// Where a widget of this name can be tapped now (screen pixels, origin bottom-left), or nullopt
// when no visible, interactable widget has that name.
using TapLocator = std::function<std::optional<glm::vec2>(const std::string& name)>;

class InputScript {
 public:
  // Parses the whole text; on the first bad line, `error` names the line and what is wrong.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& sourceName, std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  // Queues every entry due by this frame/time (call before the frame runs). A tap nobody can
  // locate stops the script: failed() then tells which.
  void Feed(InputQueue& queue, int64_t frame, double unscaledTime, glm::vec2 screenSize);
  bool finished() const { return next_ >= entries_.size(); }
  // Entries not played yet.
  size_t remaining() const { return entries_.size() - next_; }
  // Finds the widgets of tap entries; without one every tap fails.
  void SetTapLocator(TapLocator locator) { locator_ = std::move(locator); }
  // The reason the script stopped at a tap, or empty.
  const std::string& failed() const { return failed_; }
  const std::vector<ScriptedInput>& entries() const { return entries_; }

 private:
  std::vector<ScriptedInput> entries_;
  size_t next_ = 0;
  TapLocator locator_;
  std::optional<glm::vec2> pendingRelease_;
  std::string failed_;
};

}  // namespace engine
