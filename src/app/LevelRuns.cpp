/*
 * Each level run pairs a RunDriver, which feeds input and decides when to stop, with a
 * GameSession, which supplies the world, and the outcome is copied out before the session quits.
 * The range runner repeats this for one level after another, keeps the reports and prints them as
 * a table once the last level is done. A level that cannot be set up ends the range at once,
 * before any table or report file is written.
 */
#include "app/LevelRuns.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/GameSession.h"
#include "app/LevelReport.h"
#include "app/ProgressBar.h"
#include "app/RunDriver.h"

namespace throng::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kLongestLevelSeconds = 600.0;

}  // namespace

std::optional<LevelRunResult> PlayLevel(const Options& options, int level, bool steer,
                                        std::shared_ptr<const LevelDefinition> fixedLevel, std::string& error,
                                        const std::function<void(engine::World&)>& afterFrame,
                                        double longestSeconds) {
  Options levelOptions = options;
  levelOptions.level = level;
  RunRules rules;
  // A larger longestSeconds cannot lift the cap, since the smaller value wins. The cast drops the
  // fraction, and 1/60 as a float lies slightly above the exact value, so 600 s comes to 35999
  // frames rather than 36000.
  rules.frames = static_cast<int64_t>(std::min(longestSeconds, kLongestLevelSeconds) / kStep);
  rules.untilEnd = true;
  rules.untilStalled = true;
  rules.watchBoss = true;
  RunDriver driver(rules, std::nullopt, BotPlayer(steer));
  GameSession session(levelOptions, error, std::move(fixedLevel));
  // Failure is read from the string alone, so callers pass in an empty one, as RunLevelRange does
  // with a fresh string for each level.
  if (!error.empty()) return std::nullopt;
  engine::World& world = session.world();
  world.SetFixedStep(kStep);
  world.scenes().SetPrepareInBackground(false);  // a run repeats frame for frame
  driver.SetAfterFrame(afterFrame);
  while (driver.Running()) driver.Frame(world, kStep);
  LevelRunResult result;
  // ToJson reads the world, so the report is taken before Quit. The result stays "running" when
  // the frame limit or the stall rule stopped the run.
  result.report = driver.report().ToJson(world);
  result.result = result.report["result"].get<std::string>();
  result.membersEnd = result.report["members_end"].get<int>();
  result.membersAtBoss = driver.membersAtBoss();
  result.bossHealth = driver.bossHealth();
  session.Quit();
  return result;
}

// Both ends of the range must be set, because they are dereferenced unchecked. Lost or unfinished
// levels still give exit code 0.
int RunLevelRange(const Options& options) {
  const int from = *options.levelsFrom, to = *options.levelsTo;
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int wins = 0, losses = 0;
  for (int level = from; level <= to; ++level) {
    // Drawn before the level is played, so the count is of finished levels: in the range 3 to 5,
    // level 4 shows 1/3.
    if (terminal) DrawProgress(level - from, to - from + 1, level);
    std::string error;
    const std::optional<LevelRunResult> run = PlayLevel(options, level, options.bot, nullptr, error);
    if (!run) {
      if (terminal) std::printf("\n");
      std::fprintf(stderr, "throng: level %d: %s\n", level, error.c_str());
      return 2;  // the level could not be set up: a setup error
    }
    wins += run->result == "win";
    losses += run->result == "lose";
    levels.push_back(run->report);
  }
  if (terminal) {
    DrawProgress(to - from + 1, to - from + 1, to);
    std::printf("\n");
  }
  std::printf("%-6s %-8s %8s %8s %8s %8s %9s\n", "level", "result", "start", "max", "end", "diamonds", "seconds");
  for (const auto& level : levels)
    std::printf("%-6d %-8s %8d %8d %8d %8d %9.1f\n", level["level"].get<int>(),
                level["result"].get<std::string>().c_str(), level["members_start"].get<int>(),
                level["members_max"].get<int>(), level["members_end"].get<int>(), level["diamonds"].get<int>(),
                level["seconds"].get<double>());
  // Unfinished levels are what remains: 10 levels with 7 won and 2 lost leave 1.
  std::printf("throng: %d won, %d lost, %d unfinished of %d levels\n", wins, losses,
              static_cast<int>(levels.size()) - wins - losses, static_cast<int>(levels.size()));
  if (!options.report.empty()) {
    nlohmann::ordered_json combined = {{"levels", levels}, {"wins", wins}, {"losses", losses}};
    if (!WriteReport(options.report, combined)) return 1;
  }
  return 0;
}

}  // namespace throng::app
