/*
 * Turns argv into Options in three stages. CLI11 first parses the arguments, storing flags and
 * plain texts straight into the caller's Options, while numbers, ranges and sizes stay in local
 * strings that validators check. The strings are then converted by the same helpers the validators
 * called, which is why their optionals are dereferenced without another test. Between and after
 * these conversions come the rules that join several options, and last a trial opening of each
 * output file. A result of nullopt means the program should go on; a number is its exit code.
 */
#include "app/CommandLine.h"

#include "app/ServiceOptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "platform/text/SafeText.h"

namespace throng::app {
namespace {

// A whole number written in plain decimal digits (no sign, no 0x, no spaces) within
// min..max; nullopt for anything else, including a value too large for 64 bits.
std::optional<uint64_t> WholeNumber(const std::string& text, uint64_t min, uint64_t max) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits. Longer text is refused even
  // when it is only padded with zeros, and a 20-digit number above that value is caught below as
  // out of range.
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// A finite decimal number above 0 and at most max ("1.5", "20", "2e3"); no hex, inf or nan.
std::optional<double> PositiveNumber(const std::string& text, double max) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  // from_chars would accept "inf" and "nan", so letters other than the exponent's are refused
  // first. Signs must pass for exponents such as "2e-3"; a leading minus then fails the test for a
  // value above 0, and a leading plus is not accepted by from_chars.
  for (char c : text)
    if (!(c >= '0' && c <= '9') && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0 || value > max)
    return std::nullopt;
  return value;
}

std::string Shown(const std::string& text) { return engine::Quoted(text, 40); }

// CLI11 takes an empty string as acceptance and any other text as the error message. The limits
// are captured by value because the validator outlives this call.
CLI::Validator WholeValidator(uint64_t min, uint64_t max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        if (WholeNumber(text, min, max)) return {};
        return Shown(text) + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
      },
      "N");
}

CLI::Validator PositiveValidator(double max) {
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        if (PositiveNumber(text, max)) return {};
        char limit[32];
        // %g prints the limit without trailing zeros: 86400, where std::to_string would give
        // 86400.000000.
        std::snprintf(limit, sizeof limit, "%g", max);
        return Shown(text) + " is not a number above 0 and at most " + limit;
      },
      "S");
}

// WIDTHxHEIGHT, each within kMinWindowSide..kMaxWindowSide pixels.
std::optional<std::pair<int, int>> WindowSize(const std::string& text) {
  // The split is at the first x, so "540x960x2" leaves "960x2" for the height, which WholeNumber
  // refuses. A missing side leaves an empty text, refused as well.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = WholeNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
  const auto height = WholeNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
  if (!width || !height) return std::nullopt;
  return std::pair{static_cast<int>(*width), static_cast<int>(*height)};
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
      if (WindowSize(text)) return {};
      return Shown(text) + " is not a size like 540x960 (" + std::to_string(kMinWindowSide) + " to " +
             std::to_string(kMaxWindowSide) + " pixels each way)";
    },
    "WxH");

// "A-B" or "A": levels within 1..kMaxLevel, A <= B, at most kMaxLevelRun of them.
std::optional<std::pair<int, int>> LevelRange(const std::string& text) {
  // Without a dash the position is npos, so substr takes the whole text and "4" becomes the range
  // 4 to 4.
  const std::size_t dash = text.find('-');
  const auto from = WholeNumber(text.substr(0, dash), 1, kMaxLevel);
  const auto to = dash == std::string::npos ? from : WholeNumber(text.substr(dash + 1), 1, kMaxLevel);
  // The order is tested before the subtraction, because these are unsigned and would wrap if the
  // last level were below the first. Both ends count: "1-10000" is 10000 levels and passes,
  // "1-10001" does not.
  if (!from || !to || *to < *from || *to - *from + 1 > static_cast<uint64_t>(kMaxLevelRun)) return std::nullopt;
  return std::pair{static_cast<int>(*from), static_cast<int>(*to)};
}

const CLI::Validator kLevelRange(
    [](std::string& text) -> std::string {
      if (LevelRange(text)) return {};
      return Shown(text) + " is not a range of levels like 4-5 (1 to " + std::to_string(kMaxLevel) +
             ", first <= last, at most " + std::to_string(kMaxLevelRun) + " levels)";
    },
    "A-B");

// Empty when `file` can be written (created or replaced) now; else why not. Leaves nothing
// behind: an existing file is opened without truncation, a new one is removed again. A file
// directly in a data folder that does not exist yet is accepted: the run creates that folder.
std::string CannotWrite(const std::string& file, const std::string& dataDir) {
  namespace fs = std::filesystem;
  // The error_code overloads keep file system errors from throwing; the attempt to open the file
  // gives the reason reported to the user.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "it is a folder";
  const fs::path folder = fs::absolute(file, ec).parent_path();
  // With --data-dir out and --report out/r.json, both sides become the same absolute path. Without
  // this case the open below would fail, as the folder is not there yet.
  if (!dataDir.empty() && !fs::exists(folder, ec) &&
      folder.lexically_normal() == fs::absolute(dataDir, ec).lexically_normal())
    return {};
  // Must be read before the open: O_CREAT may make the file, and afterwards a new one could not be
  // told from the user's own, which must not be removed.
  const bool existed = std::filesystem::exists(file, ec);
  // O_NONBLOCK makes a pipe without a reader fail at once instead of hanging the start, and
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  // Asks about the file actually opened. A device such as /dev/null opens for writing but would
  // keep no result, so it is refused.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!existed) ::unlink(file.c_str());
  return regular ? std::string() : "not a regular file";
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "throng: %s (see --help)\n", engine::OneLine(message).c_str());
  return 2;
}

// One of the log levels by name.
const CLI::Validator kLogLevel(
    [](std::string& text) -> std::string {
      // Only the verdict is used here; the level is parsed again into the options after the
      // command line is accepted.
      engine::LogLevel level;
      if (engine::Debug::ParseLevel(text, level)) return {};
      return "'" + text + "' is not a log level (debug, warning or error)";
    },
    "LEVEL");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{"Throng: steer a crowd of stick-men through gates, traps and bosses."};
  cli.set_version_flag("--version", "throng " THRONG_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 Hz step");
  // Kept as text so that the helpers above alone decide the syntax; CLI11's own number conversion
  // also takes forms such as 0x10. CLI11 holds references to these strings, so they must live
  // until parse returns.
  std::string frames, seconds, seed, level, levels, size, at;
  auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames (at most 5184000)")
                           ->check(WholeValidator(1, kMaxFrames));
  auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after S seconds of game time (at most 86400)")
                            ->check(PositiveValidator(kMaxSeconds));
  // CLI11 makes an exclusion mutual, so one call covers both orders on the command line.
  framesOption->excludes(secondsOption);
  cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default $XDG_DATA_HOME/throng)");
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random source, 0 to 2^64-1 (default 1)")
                         ->check(WholeValidator(0, UINT64_MAX));
  cli.add_option("--input", options.inputScript, "Headless pointer script (JSON lines)")->check(CLI::ExistingFile);

  auto* levelOption = cli.add_option("--level", level, "Store N as the current level, then start (1 to 1000000)")
                          ->check(WholeValidator(1, kMaxLevel));
  cli.add_flag("--until-end", options.untilEnd, "Stop when the level is won or lost");
  cli.add_option("--report", options.report, "Write a JSON report of the run to FILE");
  cli.add_flag("--bot", options.bot, "Let the built-in player steer the crowd");
  auto* levelsOption =
      cli.add_option("--levels", levels, "With --headless: play levels A to B in turn (each from its start)")
          ->check(kLevelRange);
  levelsOption->excludes(levelOption);
  std::string play;
  auto* playOption =
      cli.add_option("--play", play,
                     "Play the whole game from launch for N levels, answering every screen by taps (1 to 10000); "
                     "with --bot the built-in player steers, without it the levels run straight")
          ->check(WholeValidator(1, kMaxPlay));
  // --level is not excluded, so a --play run can be given its starting level.
  playOption->excludes(levelsOption);
  CLI::App* levelsCommand = cli.add_subcommand("levels", "Work on level files");
  CLI::App* checkCommand =
      levelsCommand->add_subcommand("check", "Validate level files and let the built-in player play each one");
  checkCommand->add_option("files", options.checkFiles, "Level files (default: every content/levels/Lv*.json)");
  CLI::App* chartCommand = levelsCommand->add_subcommand(
      "chart", "Play every level with the built-in player and draw margin, length and objects as one PNG");
  chartCommand->add_option("--out", options.pictureOut, "The picture to write (default levels-chart.png)");
  CLI::App* previewCommand =
      levelsCommand->add_subcommand("preview", "Draw one level as a map with the built-in player's path, as PNG");
  previewCommand->add_option("level", options.previewLevel, "LvN, N or a level file")->required();
  previewCommand->add_option("--out", options.pictureOut, "The picture to write (default LvN-preview.png)");
  // Exactly one of check, chart and preview must follow "levels"; the top level has no such
  // demand, so a plain start still works.
  levelsCommand->require_subcommand(1);
  // An option a subcommand does not know is passed to its parent. Both layers need this for
  // "levels check --data-dir d" to reach the option on the main command.
  levelsCommand->fallthrough();
  checkCommand->fallthrough();
  chartCommand->fallthrough();
  previewCommand->fallthrough();
  cli.add_option("--screenshot", options.screenshot, "Save the window's picture as PNG at --at seconds, then exit");
  auto* atOption = cli.add_option("--at", at, "Game time of the screenshot in seconds (default 2, at most 3600)")
                       ->check(PositiveValidator(kMaxScreenshotAt));
  auto* sizeOption = cli.add_option("--size", size, "Window size WxH (default 540x960)")->check(kWindowSize);
  cli.add_flag("--stats", options.stats, "Print frame rate, draw calls, instances and triangles every second");
  cli.add_flag("--fixed-step", options.fixedStep,
               "Windowed: every frame is 1/60 s of game time, so a run repeats whatever the machine's load "
               "(waits when frames come faster than that; headless runs always step so)");
  std::string logLevel;
  cli.add_option("--log-level", logLevel,
                 "Lowest level of log lines shown on the terminal: debug, warning (default) or error; "
                 "every line goes to throng.log in the data folder")
      ->check(kLogLevel);
  ServiceArgs serviceArgs;
  AddServiceOptions(cli, serviceArgs);
  cli.add_option("--screen", options.screen,
                 "Open a screen once the level is up, through the game's own flow (for pictures): "
                 "home, win, lose, shop, settings, rate, policy or att")
      ->check(CLI::IsMember({"home", "win", "lose", "shop", "settings", "rate", "policy", "att"}));
  // The whole-game player answers the screens itself.
  for (const char* other : {"--input", "--screen", "--until-end"}) playOption->excludes(other);

  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must come before the general one or they would end as usage errors.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::puts("throng " THRONG_VERSION);
    return 0;
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  if (!options.screenshot.empty() && options.headless)
    return UsageError("--screenshot needs a window; it cannot be used with --headless");
  if (!logLevel.empty()) engine::Debug::ParseLevel(logLevel, options.logLevel);
  // count() tells a given --at from the default time of 2 seconds, which is always present in the
  // options.
  if (atOption->count() && options.screenshot.empty()) return UsageError("--at needs --screenshot");
  if (auto error = ResolveServiceOptions(serviceArgs, options.headless, options.services)) return UsageError(*error);
  if (levelsOption->count() && !options.headless) return UsageError("--levels needs --headless");
  if (levelsOption->count()) {
    // The validator has already accepted this same text, so the range holds a value.
    const auto range = LevelRange(levels);
    options.levelsFrom = range->first;
    options.levelsTo = range->second;
  }
  options.levelsCheck = checkCommand->parsed();
  options.levelsChart = chartCommand->parsed();
  // Default names are filled in before the output check below, so they are tested like given ones.
  // For preview, a path ending in Lv3.json has the stem Lv3 and gives Lv3-preview.png, while a
  // bare 7 gives 7-preview.png.
  if (options.pictureOut.empty() && options.levelsChart) options.pictureOut = "levels-chart.png";
  if (options.pictureOut.empty() && previewCommand->parsed())
    options.pictureOut = std::filesystem::path(options.previewLevel).stem().string() + "-preview.png";
  if (sizeOption->count()) std::tie(options.windowWidth, options.windowHeight) = *WindowSize(size);
  // The casts lose nothing, since each upper limit fits the target type. Options that were not
  // given stay untouched and keep their defaults.
  if (framesOption->count()) options.frames = static_cast<int64_t>(*WholeNumber(frames, 1, kMaxFrames));
  if (secondsOption->count()) options.seconds = *PositiveNumber(seconds, kMaxSeconds);
  if (levelOption->count()) options.level = static_cast<int>(*WholeNumber(level, 1, kMaxLevel));
  if (playOption->count()) options.play = static_cast<int>(*WholeNumber(play, 1, kMaxPlay));
  if (seedOption->count()) options.seed = *WholeNumber(seed, 0, UINT64_MAX);
  if (atOption->count()) options.screenshotAt = *PositiveNumber(at, kMaxScreenshotAt);
  // Outputs are checked now, so a run is never played only to find its result cannot be kept.
  for (const auto& [flag, file] : {std::pair{"--report", &options.report}, {"--screenshot", &options.screenshot},
                                   {"--out", &options.pictureOut}}) {
    // Empty means this output was not asked for. A default picture name that cannot be written is
    // also reported under --out.
    if (file->empty()) continue;
    if (const std::string why = CannotWrite(*file, options.dataDir); !why.empty())
      return UsageError(std::string(flag) + " " + engine::Quoted(*file, 160) + " cannot be written: " + why);
  }
  return std::nullopt;
}

}  // namespace throng::app
