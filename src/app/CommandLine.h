#pragma once
// The command line of the throng executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "services/ServicesSetup.h"

namespace throng::app {

// Largest values the command line accepts (each documented in the README).
inline constexpr uint64_t kMaxFrames = 5'184'000;     // 24 hours at 60 frames a second
inline constexpr double kMaxSeconds = 86'400.0;       // 24 hours of game time
inline constexpr double kMaxScreenshotAt = 3'600.0;   // an hour of game time
inline constexpr uint64_t kMaxLevel = 1'000'000;
inline constexpr int kMaxLevelRun = 10'000;           // levels in one --levels range
inline constexpr uint64_t kMaxPlay = 10'000;          // levels one --play plays
inline constexpr uint64_t kMinWindowSide = 64;
inline constexpr uint64_t kMaxWindowSide = 8192;

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string dataDir;     // empty: the default data folder
  uint64_t seed = 1;
  std::string inputScript; // empty: no scripted input
  std::optional<int> level;  // stored as the current level before the game starts
  bool untilEnd = false;     // stop when the level is won or lost
  std::string report;        // write the run's report (JSON) here
  bool bot = false;          // the built-in player steers
  std::optional<int> levelsFrom, levelsTo;  // --levels A-B: play each level of the range
  std::optional<int> play;                  // --play N: the whole game from launch, N levels
  bool levelsCheck = false;                 // `levels check`: validate and play level files
  std::vector<std::string> checkFiles;      // empty: every content/levels/Lv*.json
  bool levelsChart = false;                 // `levels chart`: one picture of every level's run
  std::string previewLevel;                 // `levels preview LvN`: the level to draw as a map
  std::string pictureOut;                   // where `levels chart` / `levels preview` write their PNG
  // Windowed runs.
  std::string screenshot;  // save the picture at `screenshotAt` seconds of game time, then exit
  double screenshotAt = 2.0;
  int windowWidth = 540;
  int windowHeight = 960;
  bool stats = false;  // print frame rate and renderer counters every second
  // Each frame is 1/60 s of game time whatever the machine's speed, never ahead of real time.
  bool fixedStep = false;
  // Lines from this level up reach the terminal; the log file in the data folder gets all.
  engine::LogLevel logLevel = engine::LogLevel::Warning;
  // Platform services: plugin bridge, settings server, simulated safe area, stand-in answers.
  ServicesOptions services;
  std::string screen;  // --screen: open this screen once the level is up (home, win, lose, shop, settings, rate, policy, att)
};

// Parses argv into `options`. Returns an exit code when the program should stop now: 0 after
// --help or --version, 2 (with a one-line message on standard error) for a bad option or value
// and for a --report or --screenshot file that cannot be written.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace throng::app
