#pragma once
// Whole numbers in outside text (plugin and server replies): optional surrounding blanks, an
// optional sign and decimal digits that fit the type. Anything else does not parse.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
