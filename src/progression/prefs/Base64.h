#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", '=' padding, no line breaks), the text
// form of every enciphered preference entry.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prefs {

// Encodes `bytes`; the result is 4 characters per started group of 3 bytes, padded with '='.
// Cost: one pass, one allocation.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Decodes `text`, or nullopt when it is not strict Base64: a length that is not a multiple of 4,
// a character outside the alphabet (whitespace included), or '=' anywhere but in the last two
// places. The empty text decodes to no bytes. Cost: one pass, one allocation.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace prefs
