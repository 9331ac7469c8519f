#pragma once
// Showing outside text (file names, values read from files, scripts, replies) in a message
// without letting it forge lines or drive the terminal: control characters are escaped
// (\n, \t, \r, \xHH), and a long value is cut with an ellipsis so one message stays one short line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longest piece of outside text a message shows, in bytes of the original.
inline constexpr std::size_t kShownTextLimit = 80;

// `text` with every control character escaped and, past `limit` bytes, cut with "…". A cut
// never splits a UTF-8 sequence; bytes that are not valid UTF-8 are escaped as \xHH.
std::string SafeText(std::string_view text, std::size_t limit = kShownTextLimit);
// SafeText between double quotes: "gate\nLv1" reads "\"gate\\nLv1\"".
std::string Quoted(std::string_view text, std::size_t limit = kShownTextLimit);
// A whole message made safe to print as one line: control characters escaped, cut past `limit`.
std::string OneLine(std::string_view message, std::size_t limit = 400);

}  // namespace engine
