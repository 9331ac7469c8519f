#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowedRun.h"
#include "app/designer/LevelChart.h"
#include "app/designer/LevelPreview.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
  throng::app::Options options;
  if (auto exitCode = throng::app::ParseCommandLine(argc, argv, options)) return *exitCode;
  engine::Debug::SetStderrLevel(options.logLevel);
  // The designer's tools sit above the runs they use, so the choice of tool is made here.
  if (options.levelsChart) return throng::app::designer::RunLevelsChart(options);
  if (!options.previewLevel.empty()) return throng::app::designer::RunLevelPreview(options);
  if (options.headless || options.levelsCheck) return throng::app::RunHeadless(options);
  const int windowed = throng::app::RunWindowed(options);
  if (windowed != throng::app::kNoWindow) return windowed;
  if (!options.screenshot.empty()) return 1;  // a picture cannot be taken without a window
  // Nobody can steer without a window: the built-in player plays, unless a script does.
  if (options.inputScript.empty() && !options.play) options.bot = true;
  std::fprintf(stderr, "throng: running headless instead, %s\n",
               options.play ? "the whole-game player playing"
               : options.bot ? "the built-in player steering"
                             : "steered by the input script");
  return throng::app::RunHeadless(options);
}
