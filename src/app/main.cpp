/*
 * Picks how the program runs: headless runs, level checks, charts and previews go to RunHeadless,
 * the rest to a window. Without a window it falls back to headless, unless a screenshot was
 * wanted.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowedRun.h"

int main(int argc, char** argv) {
  throng::app::Options options;
  if (auto exitCode = throng::app::ParseCommandLine(argc, argv, options)) return *exitCode;
  if (options.headless || options.levelsCheck || options.levelsChart || !options.previewLevel.empty()) return throng::app::RunHeadless(options);
  const int windowed = throng::app::RunWindowed(options);
  if (windowed != throng::app::kNoWindow) return windowed;
  if (!options.screenshot.empty()) return 1;  // a picture cannot be taken without a window
  std::fprintf(stderr, "throng: running headless instead\n");
  return throng::app::RunHeadless(options);
}
