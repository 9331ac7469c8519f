#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/GameSession.h"
#include "app/LevelCheck.h"
#include "app/LevelReport.h"
#include "app/LevelRuns.h"
#include "app/RunDriver.h"
#include "app/PlayRun.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace throng::app {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr double kDefaultSeconds = 10.0;
// A run that waits for the level's end still stops after this much game time.
constexpr double kLongestLevelSeconds = 600.0;
}  // namespace

int RunHeadless(const Options& options) {
  if (options.levelsCheck) return RunLevelsCheck(options);
  if (options.levelsFrom) return RunLevelRange(options);
  if (options.play) return RunPlayHeadless(options);
  std::string error;
  std::optional<engine::InputScript> script;
  if (!LoadInputScript(options, script, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  }
  // Headless time is counted in fixed steps, so a time limit is a number of frames.
  RunRules rules;
  rules.frames = options.frames ? *options.frames
                                : static_cast<int64_t>((options.seconds ? *options.seconds
                                                        : options.untilEnd ? kLongestLevelSeconds
                                                                           : kDefaultSeconds) /
                                                           kStep +
                                                       0.5);
  rules.untilEnd = options.untilEnd;
  std::optional<BotPlayer> bot;
  if (options.bot) bot.emplace(true);
  RunDriver driver(rules, std::move(script), std::move(bot));
  GameSession session(options, error);
  if (!error.empty()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;  // a setup error
  }
  engine::World& world = session.world();
  world.SetFixedStep(kStep);
  world.scenes().SetPrepareInBackground(false);  // a run repeats frame for frame
  driver.SetScreen(options.screen);
  while (driver.Running()) driver.Frame(world, kStep);
  if (driver.stop() == RunStop::ScriptFailed) {
    std::fprintf(stderr, "throng: %s\n", driver.scriptFailure().c_str());
    session.Quit();
    return 1;
  }
  driver.WarnOfUnplayedInput();
  const int64_t framesRun = driver.frames();
  const nlohmann::ordered_json summary = driver.report().ToJson(world);
  session.Quit();
  if (!options.report.empty() && !WriteReport(options.report, summary)) return 1;
  std::printf("throng: ran %lld frames headless (%.2f s of game time), scene '%s', %zu objects\n",
              static_cast<long long>(framesRun), world.time().time, world.activeScene().name().c_str(),
              world.objectCount());
  if (!session.saved()) {
    // The reason was logged when saving stopped (a guest said so when it opened); the data
    // folder is a setup problem.
    if (!engine::PlayerPrefs::IsGuest())
      std::fprintf(stderr, "throng: this run was not saved in %s\n", session.dataDir().string().c_str());
    return 2;
  }
  std::printf("throng: saved data in %s\n", session.dataDir().string().c_str());
  return 0;
}

}  // namespace throng::app
