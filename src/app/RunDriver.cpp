#include "app/RunDriver.h"

#include "app/WidgetTap.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <glm/geometric.hpp>

#include "crowd/CrowedCtrl.h"
#include "crowd/IObsBossFinal.h"
#include "crowd/PathFollower.h"
#include "flow/GameMananger.h"
#include "app/LevelInput.h"
#include "level/Obs.h"

namespace throng::app {
namespace {

constexpr float kBossReach = 12.0f;  // the crowd counts as at the boss this close to it
constexpr int kBossLookEvery = 30;   // frames between searches for the boss
// A level whose crowd has not moved along the track for this long, without ending, has stalled
// (a track that stops with nothing at its end).
constexpr double kStallSeconds = 30.0;

}  // namespace

bool LoadInputScript(const Options& options, std::optional<engine::InputScript>& script, std::string& error) {
  script.reset();
  if (options.inputScript.empty()) return true;
  script = engine::InputScript::Load(options.inputScript, error);
  return script.has_value();
}

RunDriver::RunDriver(RunRules rules, std::optional<engine::InputScript> script, std::optional<BotPlayer> bot,
                     InputGate inputReady)
    : rules_(rules), script_(std::move(script)), bot_(std::move(bot)), inputReady_(std::move(inputReady)) {
  if (!inputReady_) inputReady_ = LevelTakesInput;
  killAfterInput_ = std::getenv("THRONG_KILL_AFTER_INPUT") != nullptr;
}

RunStop RunDriver::stop() const {
  if (stopped_ != RunStop::Running) return stopped_;
  if (!scriptFailure().empty()) return RunStop::ScriptFailed;
  if (player_ && player_->finished()) return RunStop::Played;
  if (rules_.frames && frames_ >= *rules_.frames) return RunStop::Frames;
  return RunStop::Running;
}

void RunDriver::Frame(engine::World& world, float delta) {
  FeedInput(world);
  world.Step(delta);
  preview_.Step(world);
  ++frames_;
  report_.Sample(world);
  if (rules_.watchBoss) WatchBoss(world);
  if (afterFrame_) afterFrame_(world);
  if (player_ && player_->levelsPlayed() != playerLevels_) {
    playerLevels_ = player_->levelsPlayed();
    playerProgressAt_ = world.time().time;
  }
  if (player_ && world.time().time - playerProgressAt_ >= kStuckSeconds) stopped_ = RunStop::Stuck;
  else if (rules_.untilEnd && report_.ended()) stopped_ = RunStop::Ended;
  else if (rules_.untilStalled && Stalled(world)) stopped_ = RunStop::Stalled;
  else if (rules_.seconds && world.time().time >= *rules_.seconds) stopped_ = RunStop::Seconds;
}

void RunDriver::WarnOfUnplayedInput() const {
  if (!script_ || !script_->failed().empty() || script_->finished()) return;
  std::fprintf(stderr, "throng: warning: %zu input script entries were never played: the run ended before they were due\n",
               script_->remaining());
}

void RunDriver::FeedInput(engine::World& world) {
  if (script_ && !locatorSet_) {
    locatorSet_ = true;
    script_->SetTapLocator([&world](const std::string& name) { return LocateTapTarget(world, name); });
  }
  // Two frames after the last entry went in: a tap's release went in with the frame after it, and
  // that frame, which handled the tap, has run.
  if (killAfterInput_ && script_ && script_->finished() && ++framesAfterInput_ >= 2) ::kill(::getpid(), SIGKILL);
  if (script_ && inputReady_()) {
    // The script's clock starts at the first frame the level takes input: its frames and times
    // do not depend on how long the loading screens before it took.
    // Frame 1 is the first frame run with input, time 0 its start.
    if (!scriptStart_) scriptStart_ = ScriptClock{world.time().frameCount, world.time().unscaledTime};
    script_->Feed(world.inputQueue(), world.time().frameCount + 1 - scriptStart_->frame,
                  world.time().unscaledTime - scriptStart_->time, glm::vec2(world.screen().width, world.screen().height));
  }
  if (bot_) bot_->Feed(world);
  if (player_) player_->Feed(world);
}

// Finds the level's final boss and takes the crowd's count when it first comes close to it.
void RunDriver::WatchBoss(engine::World& world) {
  if (!boss_ && world.time().frameCount % kBossLookEvery == 0) {
    for (Obs* obs : world.FindObjectsOfType<Obs>())
      if (dynamic_cast<IObsBossFinal*>(obs)) {
        boss_ = obs;
        break;
      }
  }
  const IObsBossFinal* boss = dynamic_cast<const IObsBossFinal*>(boss_.get());
  const CrowedCtrl* crowd = CrowedCtrl::Ins;
  if (!boss || !crowd || membersAtBoss_) return;
  if (!bossHealthSeen_) {
    bossHealth_ = boss->BossHealth();
    bossHealthSeen_ = true;
  }
  if (glm::distance(crowd->transform().position(), boss->BossPosition()) <= kBossReach)
    membersAtBoss_ = crowd->GetAmountmanCurr();
}

bool RunDriver::Stalled(engine::World& world) {
  const CrowedCtrl* crowd = CrowedCtrl::Ins;
  const PathFollower* follower = crowd ? crowd->pathFollower.get() : nullptr;
  const double now = world.time().time;
  // The follower's distance may keep growing past the end of a track that stops there.
  const float distance =
      follower && follower->path ? std::min(follower->distanceTravelled, follower->path->Length()) : 0.0f;
  if (!follower || !GameMananger::isPlayGame() || distance != lastDistance_) {
    lastDistance_ = distance;
    headwaySince_ = now;
    return false;
  }
  return now - headwaySince_ >= kStallSeconds;
}

}  // namespace throng::app
