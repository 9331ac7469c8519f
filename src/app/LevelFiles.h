#pragma once
// The level files of the content folder, as the level tools walk them, and the scratch data
// folder their runs save into so a player's progress is left alone.
#include <filesystem>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace throng::app {

// The N of "LvN.json", or 0 for any other name.
int LevelNumber(const std::filesystem::path& file);

// Every content/levels/LvN.json, in level order.
std::vector<std::filesystem::path> ContentLevelFiles();

// A fresh folder under the temporary folder, removed again with this object.
struct ScratchDataDir {
  std::filesystem::path path;
  ScratchDataDir();
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
};

// What every level tool starts from: every kind registered, the shared level template read, and
// the options its runs play with (a scratch data folder unless --data-dir names one).
struct LevelTool {
  nlohmann::json levelTemplate;
  Options playOptions;
  std::optional<ScratchDataDir> scratch;

  // False, with a line on standard error, when the template cannot be read.
  bool Prepare(const Options& options);
};

}  // namespace throng::app
