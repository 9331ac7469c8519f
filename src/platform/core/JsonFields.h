#pragma once
// Validated reads from a JSON document for content files. Each read names its field by a dotted
// path ("crowd.cAmountPerCircleMan"); the first problem is kept as one line:
//   "<file>: <path>: <what is wrong>"
// and later reads return their fallback, so a loader can read everything and check once.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class JsonFields {
 public:
  JsonFields(const nlohmann::json& root, std::string fileName) : root_(root), file_(std::move(fileName)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& path, const std::string& what);

  // The value at a dotted path; nullptr when absent.
  const nlohmann::json* Find(const std::string& path) const;
  bool Has(const std::string& path) const { return Find(path) != nullptr; }

  // Required fields: absent or mistyped or out of range is an error.
  double Number(const std::string& path, double min, double max);
  int Integer(const std::string& path, int min, int max);
  bool Boolean(const std::string& path);
  std::string String(const std::string& path);
  glm::vec3 Vec3(const std::string& path);
  // Four numbers 0..1 (three accepted, alpha 1).
  glm::vec4 Colour(const std::string& path);
  // One of `choices`; the error lists them.
  std::string Choice(const std::string& path, const std::vector<std::string>& choices);

  // Optional fields: the fallback when absent; an error when present but wrong.
  double Number(const std::string& path, double min, double max, double fallback);
  int Integer(const std::string& path, int min, int max, int fallback);
  bool Boolean(const std::string& path, bool fallback);
  std::string String(const std::string& path, const std::string& fallback);

 private:
  const nlohmann::json* Require(const std::string& path);

  const nlohmann::json& root_;
  std::string file_;
  std::string error_;
};

// Copies `overlay` onto `base`: objects merge member by member, anything else replaces.
void MergeJson(nlohmann::json& base, const nlohmann::json& overlay);

}  // namespace engine
