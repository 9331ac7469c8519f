/*
 * Turns a text of one JSON object per line into a list of timed inputs and plays them into an
 * InputQueue as frames pass. Parsing is all or nothing: the first bad line discards the entries
 * read before it. Feed walks the list with a cursor that only moves forward, so an entry that is
 * not yet due holds back all entries after it, even ones with an earlier time. A tap spans two
 * Feed calls, and a tap that cannot be located ends playback for good.
 */
#include "platform/input/InputScript.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/text/BoundedJson.h"
#include "platform/text/SafeText.h"

namespace engine {
namespace {

// The first matching key wins and the others go unread: "frame" before "time", then "tap" before
// "key" before "pointer". Each failure uses the comma operator to store the message in `what` and
// return false.
bool ParseLine(const nlohmann::json& line, ScriptedInput& out, std::string& what) {
  if (!line.is_object()) return what = "expected a JSON object", false;
  if (line.contains("frame")) {
    // A fractional literal such as 10.0 is refused, since JSON numbers keep their integer or
    // floating type.
    if (!line["frame"].is_number_integer() || line["frame"].get<int64_t>() < 0)
      return what = "\"frame\" must be a whole number of at least 0", false;
    out.frame = line["frame"].get<int64_t>();
  } else if (line.contains("time")) {
    if (!line["time"].is_number() || line["time"].get<double>() < 0)
      return what = "\"time\" must be a number of at least 0", false;
    out.time = line["time"].get<double>();
  } else {
    return what = "needs \"frame\" or \"time\"", false;
  }
  if (line.contains("tap")) {
    if (!line["tap"].is_string() || line["tap"].get<std::string>().empty())
      return what = "\"tap\" must name a widget", false;
    out.kind = ScriptedInput::Kind::Tap;
    out.widget = line["tap"].get<std::string>();
    return true;
  }
  if (line.contains("key")) {
    if (!line["key"].is_string()) return what = "\"key\" must be a string", false;
    out.kind = ScriptedInput::Kind::Key;
    out.key = KeyFromName(line["key"].get<std::string>());
    if (out.key == Key::None) return what = "unknown key " + Quoted(line["key"].get<std::string>(), 40), false;
    return true;
  }
  if (!line.contains("pointer") || !line["pointer"].is_string()) return what = "needs \"pointer\", \"key\" or \"tap\"", false;
  const std::string pointer = line["pointer"].get<std::string>();
  if (pointer == "down") out.kind = ScriptedInput::Kind::PointerDown;
  else if (pointer == "move") out.kind = ScriptedInput::Kind::PointerMove;
  else if (pointer == "up") out.kind = ScriptedInput::Kind::PointerUp;
  else return what = "\"pointer\" must be down, move or up", false;
  // The range is checked on the double, with both ends allowed, before the values are narrowed to
  // float.
  for (const char* axis : {"x", "y"}) {
    if (!line.contains(axis) || !line[axis].is_number())
      return what = std::string("\"") + axis + "\" must be a number", false;
    const double v = line[axis].get<double>();
    if (v < 0.0 || v > 1.0) return what = std::string("\"") + axis + "\" must be within 0..1", false;
  }
  out.viewport = {line["x"].get<float>(), line["y"].get<float>()};
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName,
                                              std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    // Counted before the skip below, so blank and comment lines keep the reported number equal to
    // the line in the source text.
    ++number;
    // The '\r' makes an empty line with Windows line ends count as blank; an indented '#' still
    // starts a comment.
    const size_t start = raw.find_first_not_of(" \t\r");
    if (start == std::string::npos || raw[start] == '#') continue;
    const std::string where = sourceName + ":" + std::to_string(number);
    std::string parseError;
    const std::optional<nlohmann::json> line =
        ParseBoundedJson(raw, where, JsonInput::PointerScript, parseError);
    if (!line) {
      error = std::move(parseError);
      return std::nullopt;
    }
    ScriptedInput entry;
    std::string what;
    if (ParseLine(*line, entry, what)) {
      script.entries_.push_back(entry);
      continue;
    }
    error = SafeText(where, 160) + ": " + what;
    return std::nullopt;
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadBoundedFile(path, MaxJsonBytes(JsonInput::PointerScript), error);
  if (!text) return std::nullopt;
  // The path doubles as the source name, so an error begins with path and line number.
  return Parse(*text, path, error);
}

void InputScript::Feed(InputQueue& queue, int64_t frame, double unscaledTime, glm::vec2 screenSize) {
  // The release goes out before any entry of this frame. With a tap and a key both due at frame
  // 10, Feed(10) presses, and Feed(11) releases and then sends the key.
  if (pendingRelease_) {
    queue.PointerUp(*pendingRelease_);
    pendingRelease_.reset();
  }
  if (!failed_.empty()) return;
  // Entries are played in file order; each waits until it is due.
  while (next_ < entries_.size()) {
    const ScriptedInput& entry = entries_[next_];
    // Parsing leaves `frame` at -1 for timed entries, so its sign picks the clock. The tolerance
    // absorbs rounding in summed time: 2.4999999995 still counts as 2.5.
    const bool due = entry.frame >= 0 ? frame >= entry.frame : unscaledTime + 1e-9 >= entry.time;
    if (!due) break;
    const glm::vec2 pixels = entry.viewport * screenSize;
    switch (entry.kind) {
      case ScriptedInput::Kind::PointerDown: queue.PointerDown(pixels); break;
      case ScriptedInput::Kind::PointerMove: queue.PointerMove(pixels); break;
      case ScriptedInput::Kind::PointerUp: queue.PointerUp(pixels); break;
      case ScriptedInput::Kind::Key: queue.KeyPress(entry.key); break;
      case ScriptedInput::Kind::Tap: {
        const std::optional<glm::vec2> at = locator_ ? locator_(entry.widget) : std::nullopt;
        if (!at) {
          // next_ stays on the failed tap, so remaining() still counts it and finished() stays
          // false.
          failed_ = "tap \"" + entry.widget + "\": no visible, interactable widget of that name at " +
                    (entry.frame >= 0 ? "frame " + std::to_string(entry.frame) : std::to_string(entry.time) + " s");
          return;
        }
        queue.PointerDown(*at);
        pendingRelease_ = *at;
        // Advanced here because the return skips the increment below. After a final tap finished()
        // is already true, yet the release still needs one more Feed call.
        ++next_;
        return;  // the release comes with the next frame; later entries wait for it
      }
    }
    ++next_;
  }
}

}  // namespace engine
