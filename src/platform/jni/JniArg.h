#pragma once
// One argument of a call into Java by method name: a boolean, a 32-bit int or a text.
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JniArg = std::variant<bool, int, std::string>;
using JniArgs = std::vector<JniArg>;

}  // namespace engine
