#pragma once
// Reading a content file as a JSON document whose top level is an object. Field checks then go
// through engine::JsonFields, so every content error reads "<file>: <path>: <what is wrong>".
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"

// The document of `file`; nullopt with `error` set to one line naming the file (and, for a
// syntax error, the parser's line and column) when it cannot be read, is not a regular file,
// is too large or nested too deep (see BoundedJson.h), is not JSON, or its top level is not an
// object.
std::optional<nlohmann::json> ReadContentFile(const std::filesystem::path& file, std::string& error);

// The number of entries of the array at `path`; 0 with an error recorded in `fields` when it is
// missing, not an array, or holds fewer than `minSize` entries.
std::size_t ContentArraySize(engine::JsonFields& fields, const std::string& path, std::size_t minSize = 1);
