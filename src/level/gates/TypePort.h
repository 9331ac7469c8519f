#pragma once
// The arithmetic of a gate, with the prefix its label shows: Plus "+", Apart "-", Multi "X",
// Divide ":". Any other value has no prefix and no arithmetic.
#include <string_view>

enum class TypePort { Plus = 0, Apart = 1, Multi = 2, Divide = 3 };

// The label prefix of `type`; empty outside the four kinds.
constexpr std::string_view TypePortPrefix(TypePort type) {
  switch (type) {
    case TypePort::Plus: return "+";
    case TypePort::Apart: return "-";
    case TypePort::Multi: return "X";
    case TypePort::Divide: return ":";
  }
  return "";
}
