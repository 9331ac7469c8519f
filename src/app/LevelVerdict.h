#pragma once
// What `levels check` says about one played level: a level passes when the built-in player wins
// it, a crowd that nobody steers does not, and the built-in player's run ends within
// kLongestCheckedLevel seconds of game time.
#include <string>

#include "app/LevelRuns.h"

namespace throng::app {

constexpr double kLongestCheckedLevel = 90.0;  // seconds of game time

struct LevelVerdict {
  bool passed = false;
  // "win, 84 members at the final boss (health 60, margin 1.40), 41.2 s, straight: lose",
  // followed by "; FAILED: ..." with every reason when it did not pass.
  std::string line;
};

// `run` is the built-in player's run, `straightResult` the result of a run nobody steered.
LevelVerdict JudgeLevel(const LevelRunResult& run, const std::string& straightResult);

}  // namespace throng::app
