#pragma once
// Whole levels played headless, one after another, each in a fresh world from its own start.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "flow/levels/LevelFile.h"

namespace engine {
class World;
}

namespace throng::app {

struct LevelRunResult {
  nlohmann::ordered_json report;  // as LevelReport writes it
  std::string result;             // "win", "lose" or "running" (out of time)
  int membersEnd = 0;
  std::optional<int> membersAtBoss;  // set when the level has a final boss the crowd reached
  int bossHealth = 0;
};

// Plays level `level` (stored as the current level) until it ends, its crowd has made no headway
// along the track for 30 s of game time, or 600 s of game time pass.
// It starts with a press and a short drag at the centre; `steer` lets the built-in player steer
// from there, otherwise the crowd runs straight. `fixedLevel` set: the level is built from it
// instead of its file. Empty, with `error` set, when the session cannot start.
// `afterFrame`, when set, sees the world after every frame (the designer's tools record the run).
// Costs a fresh world and the level's frames.
// `longestSeconds` replaces the 600 s limit (levels check plays at most 120).
std::optional<LevelRunResult> PlayLevel(const Options& options, int level, bool steer,
                                        std::shared_ptr<const LevelDefinition> fixedLevel, std::string& error,
                                        const std::function<void(engine::World&)>& afterFrame = {},
                                        double longestSeconds = 600.0);

// --levels A-B: plays each level of the range, a progress bar on a terminal, a summary table, and
// the combined report {"levels": [...], "wins": W, "losses": L} with --report. Exit code 0, or 1
// when a session cannot start or the report cannot be written.
int RunLevelRange(const Options& options);

}  // namespace throng::app
