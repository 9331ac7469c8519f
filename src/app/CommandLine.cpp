#include "app/CommandLine.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace throng::app {
namespace {

// Accepts numbers above zero, with a short message for anything else.
const CLI::Validator kPositive(
    [](std::string& text) -> std::string {
      try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && value > 0) return {};
      } catch (const std::exception&) {
      }
      return "'" + text + "' is not a number above 0";
    },
    "POSITIVE");

// WIDTHxHEIGHT with both between 64 and 8192 pixels.
const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
      int width = 0, height = 0;
      char tail = 0;
      if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width >= 64 && height >= 64 &&
          width <= 8192 && height <= 8192)
        return {};
      return "'" + text + "' is not a size like 540x960 (64 to 8192 pixels each way)";
    },
    "WxH");

// A range of levels "A-B" (or one level "A"), 1 <= A <= B.
const CLI::Validator kLevelRange(
    [](std::string& text) -> std::string {
      int from = 0, to = 0;
      char tail = 0;
      const int read = std::sscanf(text.c_str(), "%d-%d%c", &from, &to, &tail);
      if (read == 1 && text.find('-') == std::string::npos && from >= 1) return {};
      if (read == 2 && from >= 1 && to >= from) return {};
      return "'" + text + "' is not a range of levels like 4-5 (from 1, first <= last)";
    },
    "A-B");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{"Throng: steer a crowd of stick-men through gates, traps and bosses."};
  cli.set_version_flag("--version", "throng " THRONG_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 Hz step");
  int64_t frames = 0;
  double seconds = 0;
  auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->check(kPositive);
  auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(kPositive);
  framesOption->excludes(secondsOption);
  cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default $XDG_DATA_HOME/throng)");
  cli.add_option("--seed", options.seed, "Seed of the random source (default 1)");
  cli.add_option("--input", options.inputScript, "Headless pointer script (JSON lines)")->check(CLI::ExistingFile);

  int level = 0;
  auto* levelOption = cli.add_option("--level", level, "Store N as the current level, then start")->check(kPositive);
  cli.add_flag("--until-end", options.untilEnd, "Stop when the level is won or lost");
  cli.add_option("--report", options.report, "Write a JSON report of the run to FILE");
  cli.add_flag("--bot", options.bot, "Let the built-in player steer the crowd");
  std::string levels;
  auto* levelsOption =
      cli.add_option("--levels", levels, "With --headless: play levels A to B in turn (each from its start)")
          ->check(kLevelRange);
  levelsOption->excludes(levelOption);
  CLI::App* levelsCommand = cli.add_subcommand("levels", "Work on level files");
  CLI::App* checkCommand =
      levelsCommand->add_subcommand("check", "Validate level files and let the built-in player play each one");
  checkCommand->add_option("files", options.checkFiles, "Level files (default: every content/levels/Lv*.json)");
  levelsCommand->require_subcommand(1);
  levelsCommand->fallthrough();
  checkCommand->fallthrough();
  cli.add_option("--screenshot", options.screenshot, "Save the window's picture as PNG at --at seconds, then exit");
  auto* atOption = cli.add_option("--at", options.screenshotAt, "Game time of the screenshot in seconds (default 2)")
                       ->check(kPositive);
  std::string size;
  auto* sizeOption = cli.add_option("--size", size, "Window size WxH (default 540x960)")->check(kWindowSize);
  cli.add_flag("--stats", options.stats, "Print frame rate, draw calls, instances and triangles every second");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::puts("throng " THRONG_VERSION);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::string message = error.what();
    for (char& c : message)
      if (c == '\n') c = ' ';
    std::fprintf(stderr, "throng: %s (see --help)\n", message.c_str());
    return 2;
  }
  if (atOption->count() && options.screenshot.empty()) {
    std::fputs("throng: --at needs --screenshot (see --help)\n", stderr);
    return 2;
  }
  if (levelsOption->count() && !options.headless) {
    std::fputs("throng: --levels needs --headless (see --help)\n", stderr);
    return 2;
  }
  if (levelsOption->count()) {
    int from = 0, to = 0;
    if (std::sscanf(levels.c_str(), "%d-%d", &from, &to) < 2) to = from;
    options.levelsFrom = from;
    options.levelsTo = to;
  }
  options.levelsCheck = checkCommand->parsed();
  if (sizeOption->count()) std::sscanf(size.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
  if (framesOption->count()) options.frames = frames;
  if (levelOption->count()) options.level = level;
  if (secondsOption->count()) options.seconds = seconds;
  return std::nullopt;
}

}  // namespace throng::app
