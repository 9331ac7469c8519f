/*
 * Turns compiler type names into readable ones through the C++ ABI demangler, falling back to the
 * raw name on failure.
 */
#include "ui/singletons/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string StripQualifiers(const std::string& qualified) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    // Tracks template nesting so inner colons are ignored: "a::Box<b::C>" sets start to 3 and
    // gives "Box<b::C>".
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
  }
  return qualified.substr(start);
}
