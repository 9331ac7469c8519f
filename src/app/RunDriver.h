#pragma once
// The one loop every run of the game shares, windowed, headless or a range of levels: before
// each frame it feeds the pointer script and the built-in player into the world's input queue,
// steps the world, samples the level report (and, when asked, the final boss and the crowd's
// headway), and decides when the run stops. The callers keep only what is theirs: the window
// with its presenting, screenshot and stats, or the printed summary and report files.
//
// Construct the driver before the game session, so the report hears every level event from the
// first frame on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/BotPlayer.h"
#include "app/CommandLine.h"
#include "app/LevelReport.h"
#include "app/GamePlayer.h"
#include "app/ScreenPreview.h"
#include "platform/core/Object.h"
#include "platform/input/InputScript.h"
#include "platform/scene/World.h"

class Obs;

namespace throng::app {

// When a run stops; every rule left empty or false never stops it.
struct RunRules {
  std::optional<int64_t> frames;  // after this many frames
  std::optional<double> seconds;  // once this much game time has passed
  bool untilEnd = false;          // when the level is won or lost
  bool untilStalled = false;      // when the crowd has made no headway along the track for 30 s
  bool watchBoss = false;         // note the final boss's health and the crowd met at it
};

// Why a run stopped (Running while it goes on).
// ScriptFailed: a tap found no widget of its name (scriptFailure() says which). Played: the
// whole-game player has played its levels; Stuck: it saw no level end for kStuckSeconds.
enum class RunStop { Running, Frames, Seconds, Ended, Stalled, ScriptFailed, Played, Stuck };

// Loads the pointer script named by --input into `script` (left empty without one). False, with
// `error` set, when the file cannot be read.
bool LoadInputScript(const Options& options, std::optional<engine::InputScript>& script, std::string& error);

class RunDriver {
 public:
  // Whether scripted input can reach the game now; entries due earlier wait for it, in order.
  using InputGate = std::function<bool()>;

  // `inputReady` empty: the level's steering and crowd exist (LevelTakesInput).
  RunDriver(RunRules rules, std::optional<engine::InputScript> script, std::optional<BotPlayer> bot,
            InputGate inputReady = {});
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;

  // Whether another frame should run.
  bool Running() const { return stop() == RunStop::Running; }
  RunStop stop() const;
  // One frame of `delta` seconds of real time (ignored under a fixed step): feeds, steps, samples,
  // shows the world to the after-frame watcher, then applies the stop rules.
  void Frame(engine::World& world, float delta);
  // Sees the world after every frame's samples (the designer's tools record the run); may be empty.
  void SetAfterFrame(std::function<void(engine::World&)> afterFrame) { afterFrame_ = std::move(afterFrame); }
  // Plays the whole game (--play): `levels` levels from launch, steering or straight ahead.
  void SetPlayer(int levels, bool steer) { player_.emplace(levels, steer); }
  const GamePlayer* player() const { return player_ ? &*player_ : nullptr; }
  // Game seconds without a level end after which the whole-game player counts as stuck.
  static constexpr double kStuckSeconds = 600.0;
  // Opens this screen (--screen) once the level is up; empty: none.
  void SetScreen(std::string screen) { preview_ = ScreenPreview(std::move(screen)); }
  // Why the script stopped the run at a tap, or empty.
  const std::string& scriptFailure() const { return script_ ? script_->failed() : noFailure_; }
  // Prints a warning when the run ended before some of the script's entries were due (its clock
  // starts once the level takes input, after the loading screens), so they were never played.
  void WarnOfUnplayedInput() const;

  int64_t frames() const { return frames_; }
  const LevelReport& report() const { return report_; }
  // With watchBoss: the crowd's count when it first came within reach of the final boss, and
  // the boss's health when it was first seen (0 when none was).
  std::optional<int> membersAtBoss() const { return membersAtBoss_; }
  int bossHealth() const { return bossHealth_; }

 private:
  void FeedInput(engine::World& world);
  void WatchBoss(engine::World& world);
  bool Stalled(engine::World& world);

  RunRules rules_;
  std::optional<engine::InputScript> script_;
  std::optional<BotPlayer> bot_;
  InputGate inputReady_;
  std::function<void(engine::World&)> afterFrame_;
  ScreenPreview preview_{""};
  bool locatorSet_ = false;
  struct ScriptClock {
    int64_t frame;
    double time;
  };
  std::optional<ScriptClock> scriptStart_;  // when the level first took input
  // THRONG_KILL_AFTER_INPUT set: the run kills itself (SIGKILL) right after the frame that
  // handled the script's last entry, before any later save and the one at exit.
  bool killAfterInput_ = false;
  int framesAfterInput_ = 0;
  std::string noFailure_;
  LevelReport report_;
  int64_t frames_ = 0;
  RunStop stopped_ = RunStop::Running;

  engine::Ref<Obs> boss_;
  bool bossHealthSeen_ = false;
  int bossHealth_ = 0;
  std::optional<int> membersAtBoss_;

  std::optional<GamePlayer> player_;
  int playerLevels_ = 0;
  double playerProgressAt_ = 0.0;

  float lastDistance_ = -1.0f;
  double headwaySince_ = 0.0;
};

}  // namespace throng::app
