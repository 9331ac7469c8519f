#include "app/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelFiles.h"
#include "app/LevelRuns.h"
#include "app/LevelVerdict.h"
#include "flow/levels/LevelFile.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/text/SafeText.h"

namespace throng::app {

namespace fs = std::filesystem;

constexpr double kLongestCheckPlay = 120.0;  // seconds of game time each run of a checked level may take

int RunLevelsCheck(const Options& options) {
  LevelTool tool;
  if (!tool.Prepare(options)) return 1;
  std::string error;
  std::vector<fs::path> files(options.checkFiles.begin(), options.checkFiles.end());
  if (files.empty()) files = ContentLevelFiles();
  if (files.empty()) {
    std::fputs("throng: no level files to check\n", stderr);
    return 1;
  }
  // A data folder another process owns is a setup error, said once rather than per level.
  if (const auto dir = engine::ResolveDataDir(tool.playOptions.dataDir, &error); !dir) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  } else if (const engine::DataFolderClaim claim = engine::DataFolderLock::Claim(*dir);
             claim.outcome == engine::DataFolderClaim::Outcome::InUse) {
    std::fprintf(stderr, "throng: data folder %s is in use by %s\n", engine::SafeText(dir->string(), 160).c_str(),
                 claim.detail.c_str());
    return 2;
  }

  bool allGood = true;
  for (const fs::path& file : files) {
    const std::string name = engine::SafeText(file.string(), 160);
    const LevelLoadResult loaded = LoadLevelFile(file, tool.levelTemplate);
    if (!loaded.level) {
      std::printf("%s: invalid: %s\n", name.c_str(), loaded.error.c_str());
      allGood = false;
      continue;
    }
    const int number = std::max(1, LevelNumber(file));
    const std::optional<LevelRunResult> run =
        PlayLevel(tool.playOptions, number, true, loaded.level, error, {}, kLongestCheckPlay);
    if (run && run->result == "running") {
      // Checked levels stay cheap whatever the file holds: one that has not ended by now never will
      // in a way a player would sit through.
      std::printf("%s: invalid: does not end within %.0f seconds of game time\n", name.c_str(), kLongestCheckPlay);
      std::fflush(stdout);
      allGood = false;
      continue;
    }
    const std::optional<LevelRunResult> straight =
        run ? PlayLevel(tool.playOptions, number, false, loaded.level, error, {}, kLongestCheckPlay) : std::nullopt;
    if (!run || !straight) {
      std::printf("%s: valid, not played: %s\n", name.c_str(), error.c_str());
      allGood = false;
      continue;
    }
    const LevelVerdict verdict = JudgeLevel(*run, straight->result);
    allGood = allGood && verdict.passed;
    std::printf("%s: valid, %s\n", name.c_str(), verdict.line.c_str());
    std::fflush(stdout);  // whole lines, also when the level's own messages go to standard error
  }
  return allGood ? 0 : 1;
}

}  // namespace throng::app
