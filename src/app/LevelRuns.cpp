#include "app/LevelRuns.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <glm/geometric.hpp>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/LevelReport.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/IObsBossFinal.h"
#include "crowd/PathFollower.h"
#include "flow/GameMananger.h"
#include "level/Obs.h"

namespace throng::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kLongestLevelSeconds = 600.0;
constexpr float kBossReach = 12.0f;  // the crowd counts as at the boss this close to it
constexpr int kBossLookEvery = 30;   // frames between searches for the boss
// A level whose crowd has not moved along the track for this long, without ending, has stalled
// (a track that stops with nothing at its end): the run gives up on it as unfinished.
constexpr double kStallSeconds = 30.0;

// Tells when the crowd stops making headway along the track.
class StallWatch {
 public:
  bool Stalled(engine::World& world) {
    const CrowedCtrl* crowd = CrowedCtrl::Ins;
    const PathFollower* follower = crowd ? crowd->pathFollower.get() : nullptr;
    const double now = world.time().time;
    // The follower's distance may keep growing past the end of a track that stops there.
    const float distance =
        follower && follower->path ? std::min(follower->distanceTravelled, follower->path->Length()) : 0.0f;
    if (!follower || !GameMananger::isPlayGame() || distance != lastDistance_) {
      lastDistance_ = distance;
      since_ = now;
      return false;
    }
    return now - since_ >= kStallSeconds;
  }

 private:
  float lastDistance_ = -1.0f;
  double since_ = 0.0;
};

// Finds the level's final boss and takes the crowd's count when it first comes close to it.
class BossWatch {
 public:
  void Sample(engine::World& world) {
    if (!boss_ && world.time().frameCount % kBossLookEvery == 0) Find(world);
    const IObsBossFinal* boss = dynamic_cast<const IObsBossFinal*>(boss_.get());
    const CrowedCtrl* crowd = CrowedCtrl::Ins;
    if (!boss || !crowd || membersAtBoss) return;
    if (!healthSeen_) {
      health = boss->BossHealth();
      healthSeen_ = true;
    }
    if (glm::distance(crowd->transform().position(), boss->BossPosition()) <= kBossReach)
      membersAtBoss = crowd->GetAmountmanCurr();
  }
  std::optional<int> membersAtBoss;
  int health = 0;

 private:
  void Find(engine::World& world) {
    for (Obs* obs : world.FindObjectsOfType<Obs>())
      if (dynamic_cast<IObsBossFinal*>(obs)) {
        boss_ = obs;
        return;
      }
  }
  engine::Ref<Obs> boss_;
  bool healthSeen_ = false;
};

void DrawProgress(int done, int total, int level) {
  constexpr int kWidth = 30;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::printf("\r[%.*s%*s] %d/%d  level %d ", filled, "##############################", kWidth - filled, "", done,
              total, level);
  std::fflush(stdout);
}

}  // namespace

std::optional<LevelRunResult> PlayLevel(const Options& options, int level, bool steer,
                                        std::shared_ptr<const LevelDefinition> fixedLevel, std::string& error,
                                        const std::function<void(engine::World&)>& afterFrame,
                                        double longestSeconds) {
  Options levelOptions = options;
  levelOptions.level = level;
  LevelReport report;
  BossWatch boss;
  GameSession session(levelOptions, error, std::move(fixedLevel));
  if (!error.empty()) return std::nullopt;
  engine::World& world = session.world();
  world.SetFixedStep(kStep);
  BotPlayer player(steer);
  StallWatch stall;
  const auto frameLimit = static_cast<int64_t>(std::min(longestSeconds, kLongestLevelSeconds) / kStep);
  for (int64_t frame = 0; frame < frameLimit && !report.ended(); ++frame) {
    player.Feed(world);
    world.Step(kStep);
    report.Sample(world);
    boss.Sample(world);
    if (afterFrame) afterFrame(world);
    if (stall.Stalled(world)) break;
  }
  LevelRunResult result;
  result.report = report.ToJson(world);
  result.result = result.report["result"].get<std::string>();
  result.membersEnd = result.report["members_end"].get<int>();
  result.membersAtBoss = boss.membersAtBoss;
  result.bossHealth = boss.health;
  session.Quit();
  return result;
}

int RunLevelRange(const Options& options) {
  const int from = *options.levelsFrom, to = *options.levelsTo;
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int wins = 0, losses = 0;
  for (int level = from; level <= to; ++level) {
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
  std::printf("throng: %d won, %d lost, %d unfinished of %d levels\n", wins, losses,
              static_cast<int>(levels.size()) - wins - losses, static_cast<int>(levels.size()));
  if (!options.report.empty()) {
    nlohmann::ordered_json combined = {{"levels", levels}, {"wins", wins}, {"losses", losses}};
    if (!WriteReport(options.report, combined)) return 1;
  }
  return 0;
}

}  // namespace throng::app
