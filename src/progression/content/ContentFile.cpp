/*
 * Loads a content file through the bounded JSON reader, insists on an object at the top, and
 * checks arrays before a loader walks them by index.
 */
#include "progression/content/ContentFile.h"

#include "platform/text/BoundedJson.h"
#include "platform/text/SafeText.h"

using nlohmann::json;

std::optional<json> ReadContentFile(const std::filesystem::path& file, std::string& error) {
  std::optional<json> document = engine::ReadBoundedJsonFile(file, engine::JsonInput::ContentFile, error);
  if (!document) return std::nullopt;
  if (!document->is_object()) {
    error = engine::SafeText(file.string(), 160) + ": the top level must be an object";
    return std::nullopt;
  }
  return document;
}

std::size_t ContentArraySize(engine::JsonFields& fields, const std::string& path, std::size_t minSize) {
  const json* node = fields.Find(path);
  if (!node) {
    fields.Fail(path, "is missing");
  } else if (!node->is_array()) {
    // Tested before the size, because size() of a plain value such as a string is 1 and would
    // satisfy the default minimum.
    fields.Fail(path, "must be an array");
  } else if (node->size() < minSize) {
    fields.Fail(path, "must hold at least " + std::to_string(minSize) + " entries (got " +
                          std::to_string(node->size()) + ")");
  } else {
    return node->size();
  }
  // With a `minSize` of 0 a valid empty array also gives 0, so only `fields` tells the two apart.
  return 0;
}
