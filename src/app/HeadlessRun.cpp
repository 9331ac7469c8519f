#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/LevelInput.h"
#include "platform/core/Log.h"
#include "app/LevelCheck.h"
#include "app/designer/LevelChart.h"
#include "app/designer/LevelPreview.h"
#include "app/LevelReport.h"
#include "app/LevelRuns.h"
#include "platform/input/InputScript.h"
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
  if (options.levelsChart) return designer::RunLevelsChart(options);
  if (!options.previewLevel.empty()) return designer::RunLevelPreview(options);
  if (options.levelsFrom) return RunLevelRange(options);
  std::optional<engine::InputScript> script;
  if (!options.inputScript.empty()) {
    std::string error;
    script = engine::InputScript::Load(options.inputScript, error);
    if (!script) {
      std::fprintf(stderr, "throng: %s\n", error.c_str());
      return 2;
    }
  }
  std::string error;
  LevelReport report;
  GameSession session(options, error);
  if (!error.empty()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;  // a setup error
  }
  engine::World& world = session.world();
  world.SetFixedStep(kStep);
  const int64_t frameLimit =
      options.frames ? *options.frames
                     : static_cast<int64_t>((options.seconds ? *options.seconds : options.untilEnd ? kLongestLevelSeconds : kDefaultSeconds) / kStep + 0.5);
  const glm::vec2 screen(world.screen().width, world.screen().height);
  std::optional<BotPlayer> bot;
  if (options.bot) bot.emplace(true);
  int64_t framesRun = 0;
  for (; framesRun < frameLimit; ++framesRun) {
    // Entries due before the level takes input wait for it, in order.
    if (script && LevelTakesInput()) script->Feed(world.inputQueue(), world.time().frameCount + 1, world.time().unscaledTime, screen);
    if (bot) bot->Feed(world);
    world.Step(kStep);
    report.Sample(world);
    if (options.untilEnd && report.ended()) {
      ++framesRun;
      break;
    }
  }
  const nlohmann::ordered_json summary = report.ToJson(world);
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
