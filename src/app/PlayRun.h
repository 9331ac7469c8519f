#pragma once
// `throng --play N`: the whole-game player from launch through N levels. Headless it runs at
// the fixed step as fast as it can, with a progress bar on a terminal; in the window it plays
// visibly. Both print a summary (one line per level, then the economy) and, with --report,
// write it as JSON:
//   {"levels": [{"level", "result", "coins_before", "coins_after"}...], "wins", "losses",
//    "screens": [the loading screens and popups shown, in order], "coins", "upgrades":
//    {"income", "runner"}, "skins_owned": [skin numbers], "skin", "stored_level", "frames",
//    "seconds"}
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/LevelReport.h"
#include "app/GamePlayer.h"
#include "platform/scene/World.h"

namespace throng::app {

// The headless run of --play; the exit code.
int RunPlayHeadless(const Options& options);

// The run's summary as the report holds it.
nlohmann::ordered_json PlaySummary(const GamePlayer& player, const LevelReport& report, engine::World& world);
// Prints the summary's table and closing line.
void PrintPlaySummary(const nlohmann::ordered_json& summary);

}  // namespace throng::app
