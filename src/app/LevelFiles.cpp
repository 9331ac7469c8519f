/*
 * Finds numbered level files and prepares what a level tool needs before its first run. A file's
 * number comes from its name alone and decides both whether it is listed and where it sorts.
 * Prepare must succeed before the template or play options are used.
 */
#include "app/LevelFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "flow/levels/LevelFile.h"
#include "level/entries/LevelKinds.h"
#include "platform/core/ContentPath.h"

namespace throng::app {

namespace fs = std::filesystem;

int LevelNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  int number = 0;
  char tail[6] = {};
  // "Lv12.json" fills both fields, 12 and ".json"; "Lv12" fills one and "Lv0.json" is not
  // positive, so both give 0.
  if (std::sscanf(name.c_str(), "Lv%d%5s", &number, tail) == 2 && std::string(tail) == ".json" && number > 0)
    return number;
  return 0;
}

std::vector<fs::path> ContentLevelFiles() {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(engine::ContentPath("levels"), ignored))
    if (entry.is_regular_file() && LevelNumber(entry.path()) > 0) files.push_back(entry.path());
  // Sorted by number, since by name Lv10 would come before Lv2.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return LevelNumber(a) < LevelNumber(b); });
  return files;
}

ScratchDataDir::ScratchDataDir() {
  // The process id keeps tools running at the same time apart.
  path = fs::temp_directory_path() / ("throng-levels-check-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

ScratchDataDir::~ScratchDataDir() {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

bool LevelTool::Prepare(const Options& options) {
  RegisterAllLevelKinds();
  std::string error;
  levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
  if (!error.empty()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return false;
  }
  playOptions = options;
  // The scratch folder lives as long as this LevelTool, so the tool must outlive its runs.
  if (playOptions.dataDir.empty()) playOptions.dataDir = scratch.emplace().path.string();
  return true;
}

}  // namespace throng::app
