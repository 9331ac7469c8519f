#pragma once
// One stored preference value and the in-memory table of all of them.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// A preference holds exactly one of three types; reading it as another type gives the
// caller's default.
using PrefValue = std::variant<int, float, std::string>;

// True when both hold the same type and the same value. Floats compare by bit pattern, so
// -0.0 differs from 0.0 and a NaN equals itself.
inline bool SamePrefValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Hash that lets the table be searched with a string_view without building a std::string.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace engine
