#pragma once
// Where the game keeps its saved data on desktop.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The default data folder: $XDG_DATA_HOME/throng, else ~/.local/share/throng ($HOME, or the
// user's home from the password database). An empty or relative XDG_DATA_HOME is ignored, as
// the XDG base directory rules ask. Empty when no home can be found. Reads the environment only.
std::filesystem::path DefaultDataDir();

// The data folder to use: `dataDirArg` (the --data-dir option) when not empty, else
// DefaultDataDir(). Creates it when missing. Returns an absolute path, or nullopt with one
// error line, kept in `error` when given and logged otherwise, when the folder cannot be had.
std::optional<std::filesystem::path> ResolveDataDir(std::string_view dataDirArg = {}, std::string* error = nullptr);

}  // namespace engine
