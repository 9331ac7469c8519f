#pragma once
// The one way outside text becomes JSON: level files, the level template, content files,
// pointer scripts, saved records, plugin replies and server replies. Each kind of input has a
// size limit; every document may nest arrays and objects at most kMaxJsonDepth deep (deeper
// input is refused before it is parsed, so nothing that walks a document recursively can run
// out of stack); files must be regular files (a FIFO or /dev/zero is refused, not read).
// Every failure is one line naming the source, safe to print (see SafeText.h):
//   "content/levels/Lv3.json: nested deeper than 64 levels (line 1, column 65)"
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

enum class JsonInput {
  LevelFile,      // content/levels/LvN.json and files given to `levels check`
  LevelTemplate,  // content/levels/template.json
  ContentFile,    // every other content/*.json
  PointerScript,  // --input FILE, a JSON object per line
  SavedRecord,    // a JSON value kept in the preference store
  PluginReply,    // a reply of the native plugin
  ServerReply,    // the body of a remote settings reply
};

// Largest accepted input of each kind, in bytes.
std::size_t MaxJsonBytes(JsonInput kind);
// A short name of the kind for messages ("level file").
std::string_view JsonInputName(JsonInput kind);

// Parses `text`. `source` names it in the error (a file name, "plugin reply"...). The top
// level may be any JSON value; callers check its shape.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string_view source, JsonInput kind,
                                               std::string& error);
// Reads `file` (a regular file of at most MaxJsonBytes(kind)) and parses it.
std::optional<nlohmann::json> ReadBoundedJsonFile(const std::filesystem::path& file, JsonInput kind,
                                                  std::string& error);
// The whole text of a regular file of at most `maxBytes`; nullopt with a one-line error
// otherwise. Never reads more than maxBytes + 1 bytes, whatever the file is.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);
// Nesting check alone: empty when `text` nests arrays and objects at most `maxDepth` deep,
// else "nested deeper than N levels (line L, column C)". Strings are skipped, so brackets
// inside them do not count.
std::string CheckJsonDepth(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
