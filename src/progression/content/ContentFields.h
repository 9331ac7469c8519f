#pragma once
// Reading one content file (a JSON document under content/) with checks that stop at the first
// problem and describe it in one line naming the file and the field:
//
//   /path/content/skins/skins.json: mItems[3].cost: expected an integer, found a string
//
// Field paths use "." for members and "[i]" for array places. Loaders read every value through
// the getters below; after the first problem every getter answers nothing, so a loader can read
// on and check failed() once. Meant for loading, never for per-frame use.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

class ContentFields {
 public:
  explicit ContentFields(std::filesystem::path file);

  // Reads and parses the whole file; its top level must be an object. nullopt (with the
  // error recorded) when the file cannot be read or is not such a document.
  std::optional<nlohmann::json> ReadDocument();

  // Member `name` of `parent`, an object found at field path `where` ("" for the top level).
  // Each getter records an error and answers nothing when the member is missing, has the wrong
  // kind, or breaks the stated limit.
  const nlohmann::json* Array(const nlohmann::json& parent, const std::string& where, std::string_view name,
                              std::size_t minSize = 1);
  const nlohmann::json* Object(const nlohmann::json& parent, const std::string& where, std::string_view name);
  // A whole number that fits an int (3.0 is refused: it is written as a real number).
  std::optional<int> Int(const nlohmann::json& parent, const std::string& where, std::string_view name);
  std::optional<float> Number(const nlohmann::json& parent, const std::string& where, std::string_view name);
  std::optional<std::string> Text(const nlohmann::json& parent, const std::string& where, std::string_view name);
  // "#RRGGBB" or "#RRGGBBAA" (hex digits, either case), as RGBA in 0..1.
  std::optional<glm::vec4> Color(const nlohmann::json& parent, const std::string& where, std::string_view name);

  // Records a problem of field path `field` ("" for the file as a whole). Only the first one is
  // kept.
  void Fail(const std::string& field, std::string_view problem);
  bool failed() const { return !error_.empty(); }
  // The one-line description of the first problem; empty when there was none.
  const std::string& error() const { return error_; }
  const std::filesystem::path& file() const { return file_; }

  // Field paths: Path("a", "b") is "a.b", Path("", "b") is "b", Path("a", 2) is "a[2]".
  static std::string Path(const std::string& where, std::string_view name);
  static std::string Path(const std::string& where, std::size_t index);

 private:
  const nlohmann::json* Member(const nlohmann::json& parent, const std::string& where, std::string_view name);

  std::filesystem::path file_;
  std::string error_;
};

// Parses "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<glm::vec4> ParseHexColor(std::string_view text);
