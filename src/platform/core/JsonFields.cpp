/*
 * Reads typed values from a JSON document by dotted path, and lays one document over another. The
 * readers go through Require to Find, then check type and range. A missing field or wrong type is
 * recorded by Fail and yields a plain default such as `min` or white, so a caller can read a whole
 * set of fields and look at the error afterwards. Only the first failure is kept.
 */
#include "platform/core/JsonFields.h"

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/text/SafeText.h"

namespace engine {
namespace {

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Range(double min, double max) {
  // A huge max stands for no upper limit and is left out of the message.
  if (max >= 1e300) return "at least " + Shown(min);
  return "within " + Shown(min) + ".." + Shown(max);
}

}  // namespace

void JsonFields::Fail(const std::string& path, const std::string& what) {
  // File names, paths and reasons may carry outside text: each is made safe for one line.
  if (error_.empty()) error_ = SafeText(file_, 160) + ": " + SafeText(path, 80) + ": " + OneLine(what, 300);
}

// Follows one path part per step: "levels.2.name" takes the member "levels", its third element,
// then that element's "name". A key that itself contains a dot cannot be reached. Returns null as
// soon as a step fails.
const nlohmann::json* JsonFields::Find(const std::string& path) const {
  const nlohmann::json* node = &root_;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (node->is_array()) {
      char* end = nullptr;
      const long index = std::strtol(part.c_str(), &end, 10);
      // The first test catches a part with no digits, the second trailing text such as "2x".
      if (end == part.c_str() || *end || index < 0 || static_cast<size_t>(index) >= node->size()) return nullptr;
      node = &(*node)[static_cast<size_t>(index)];
    } else if (node->is_object()) {
      auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else {
      // Parts remain, but a plain value has nothing inside it to step into.
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

const nlohmann::json* JsonFields::Require(const std::string& path) {
  const nlohmann::json* node = Find(path);
  if (!node) Fail(path, "is missing");
  return node;
}

double JsonFields::Number(const std::string& path, double min, double max) {
  const nlohmann::json* node = Require(path);
  if (!node) return min;
  if (!node->is_number()) {
    Fail(path, "must be a number");
    return min;
  }
  const double value = node->get<double>();
  // NaN would slip past both range comparisons, so finiteness is tested separately.
  if (!std::isfinite(value) || value < min || value > max) {
    Fail(path, "must be a number " + Range(min, max) + " (got " + Shown(value) + ")");
    return min;
  }
  return value;
}

int JsonFields::Integer(const std::string& path, int min, int max) {
  const nlohmann::json* node = Require(path);
  if (!node) return min;
  // A number written as 3.0 is parsed as floating point and is refused here, though its value is
  // whole.
  if (!node->is_number_integer()) {
    Fail(path, "must be a whole number");
    return min;
  }
  // Read wider than int so that a value such as 3000000000 reaches the range check instead of
  // being cut down first.
  const long long value = node->get<long long>();
  if (value < min || value > max) {
    // The largest int counts as no upper limit; 1e301 makes Range say "at least".
    Fail(path, "must be a whole number " + Range(min, max >= 2147483647 ? 1e301 : max) + " (got " +
                   std::to_string(value) + ")");
    return min;
  }
  return static_cast<int>(value);
}

bool JsonFields::Boolean(const std::string& path) {
  const nlohmann::json* node = Require(path);
  if (!node) return false;
  if (!node->is_boolean()) {
    Fail(path, "must be true or false");
    return false;
  }
  return node->get<bool>();
}

std::string JsonFields::String(const std::string& path) {
  const nlohmann::json* node = Require(path);
  if (!node) return {};
  if (!node->is_string()) {
    Fail(path, "must be a string");
    return {};
  }
  return node->get<std::string>();
}

glm::vec3 JsonFields::Vec3(const std::string& path) {
  const nlohmann::json* node = Require(path);
  if (!node) return glm::vec3(0.0f);
  // The size is tested before any element is indexed, so the order of these conditions matters.
  if (!node->is_array() || node->size() != 3 || !(*node)[0].is_number() || !(*node)[1].is_number() ||
      !(*node)[2].is_number()) {
    Fail(path, "must be three numbers [x, y, z]");
    return glm::vec3(0.0f);
  }
  const glm::vec3 v((*node)[0].get<float>(), (*node)[1].get<float>(), (*node)[2].get<float>());
  // Tested after narrowing to float: 1e39 is a valid JSON number but too large for a float.
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) Fail(path, "must be finite numbers");
  return v;
}

glm::vec4 JsonFields::Colour(const std::string& path) {
  const nlohmann::json* node = Require(path);
  if (!node) return glm::vec4(1.0f);
  glm::vec4 colour(1.0f);
  // A wrong shape skips the loop and is reported after it, with the colour still white. Three
  // numbers leave alpha at 1.
  const bool shaped = node->is_array() && (node->size() == 3 || node->size() == 4);
  for (size_t i = 0; shaped && i < node->size(); ++i) {
    if (!(*node)[i].is_number() || (*node)[i].get<double>() < 0.0 || (*node)[i].get<double>() > 1.0) {
      Fail(path, "must be three or four numbers within 0..1 [r, g, b, a]");
      return glm::vec4(1.0f);
    }
    colour[static_cast<int>(i)] = (*node)[i].get<float>();
  }
  if (!shaped) Fail(path, "must be three or four numbers within 0..1 [r, g, b, a]");
  return colour;
}

std::string JsonFields::Choice(const std::string& path, const std::vector<std::string>& choices) {
  const std::string value = String(path);
  // When ok() is already false the value goes back unmatched, so it need not be one of `choices`.
  if (!ok()) return value;
  for (const std::string& choice : choices)
    if (choice == value) return value;
  std::string list;
  for (const std::string& choice : choices) list += (list.empty() ? "" : ", ") + choice;
  Fail(path, "must be one of " + list + " (got " + Quoted(value, 40) + ")");
  return choices.empty() ? value : choices.front();
}

// The fallback covers absence only: a field that is present but out of range still fails and gives
// `min`. The fallback itself is not checked against the range.
double JsonFields::Number(const std::string& path, double min, double max, double fallback) {
  return Has(path) ? Number(path, min, max) : fallback;
}
int JsonFields::Integer(const std::string& path, int min, int max, int fallback) {
  return Has(path) ? Integer(path, min, max) : fallback;
}
bool JsonFields::Boolean(const std::string& path, bool fallback) { return Has(path) ? Boolean(path) : fallback; }
std::string JsonFields::String(const std::string& path, const std::string& fallback) {
  return Has(path) ? String(path) : fallback;
}

// Objects merge member by member; anything else, arrays included, is replaced whole. Laying
// {"a":{"y":3}} over {"a":{"x":1,"y":2}} gives {"a":{"x":1,"y":3}}. A null in the overlay
// overwrites the value and does not remove the member.
void MergeJson(nlohmann::json& base, const nlohmann::json& overlay) {
  // Walks the two documents with a list of pending pairs instead of recursion, so the depth of
  // the input never decides how deep the stack grows. References into an object stay valid
  // while other members are added to it, so pending pairs can point into `base`.
  std::vector<std::pair<nlohmann::json*, const nlohmann::json*>> pending{{&base, &overlay}};
  while (!pending.empty()) {
    // Copies the two pointers out, so they outlive the pop and any growth of the list below.
    auto [into, from] = pending.back();
    pending.pop_back();
    if (!into->is_object() || !from->is_object()) {
      *into = *from;
      continue;
    }
    for (auto it = from->begin(); it != from->end(); ++it) {
      auto existing = into->find(it.key());
      if (existing != into->end()) pending.emplace_back(&*existing, &it.value());
      else (*into)[it.key()] = it.value();
    }
  }
}

}  // namespace engine
