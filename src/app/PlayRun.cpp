/*
 * Drives the whole-game player frame by frame until a stop rule applies, then turns its list of
 * played levels, the level report and the stored progress into one JSON summary. That summary is
 * the single source for both the printed table and the report file, so the two agree. The exit
 * code is settled last, from the report write, the reason the run stopped and whether the session
 * was saved.
 */
#include "app/PlayRun.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>

#include "app/GameSession.h"
#include "app/ProgressBar.h"
#include "app/RunDriver.h"
#include "flow/GameMananger.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/prefs/PrefData.h"

namespace throng::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Lists the skins whose name is wholly a number and which are unlocked. "12" qualifies, while
// "12a" stops short of the end and an empty name fails to parse, so both are passed over. Without
// a game manager the list is empty.
nlohmann::ordered_json SkinsOwned() {
  nlohmann::ordered_json owned = nlohmann::ordered_json::array();
  if (!GameMananger::Ins) return owned;
  for (const Item& item : GameMananger::Ins->mData.mItems) {
    int number = 0;
    const char* end = item.nameSkin.data() + item.nameSkin.size();
    const auto parsed = std::from_chars(item.nameSkin.data(), end, number);
    if (parsed.ec == std::errc() && parsed.ptr == end && PrefData::CheckSkinUnlock(number)) owned.push_back(number);
  }
  return owned;
}

}  // namespace

// Reads live game state (balance, skins, stored level) as well as its arguments, so it is called
// while the session is still running.
nlohmann::ordered_json PlaySummary(const GamePlayer& player, const LevelReport& report, engine::World& world) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int wins = 0, losses = 0;
  const int coins = GameMananger::GetCoins();
  for (const PlayedLevel& level : player.played()) {
    // A level with no closing balance recorded takes the current one.
    levels.push_back({{"level", level.level},
                      {"result", level.result},
                      {"coins_before", level.coinsBefore},
                      {"coins_after", level.coinsAfter.value_or(coins)}});
    wins += level.result == "win";
    losses += level.result == "lose";
  }
  const nlohmann::ordered_json levelReport = report.ToJson(world);
  // PrintPlaySummary looks these keys up by name, so a renamed key must change there as well.
  return {
      {"levels", levels},
      {"wins", wins},
      {"losses", losses},
      {"screens", levelReport["screens"]},
      {"coins", coins},
      {"upgrades", levelReport["upgrades"]},
      {"skins_owned", SkinsOwned()},
      {"skin", PrefData::CurSKin()},
      {"stored_level", engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0)},
      {"frames", world.time().frameCount},
      {"seconds", world.time().time},
  };
}

// Expects an object shaped as PlaySummary builds it: operator[] on a const JSON object requires
// the key to exist.
void PrintPlaySummary(const nlohmann::ordered_json& summary) {
  std::printf("%-6s %-8s %12s %12s\n", "level", "result", "coins before", "coins after");
  for (const auto& level : summary["levels"])
    std::printf("%-6d %-8s %12d %12d\n", level["level"].get<int>(), level["result"].get<std::string>().c_str(),
                level["coins_before"].get<int>(), level["coins_after"].get<int>());
  const auto& levels = summary["levels"];
  // The opening balance is that of the first level played. With no levels the final balance stands
  // on both sides, as in "coins 50 -> 50".
  std::printf("throng: played %zu levels (%d won, %d lost) in %.1f s of game time; coins %d -> %d, income step %d, "
              "runner step %d, %zu skins owned (worn %d), stored level %d\n",
              levels.size(), summary["wins"].get<int>(), summary["losses"].get<int>(), summary["seconds"].get<double>(),
              levels.empty() ? summary["coins"].get<int>() : levels.front()["coins_before"].get<int>(),
              summary["coins"].get<int>(), summary["upgrades"]["income"].get<int>(),
              summary["upgrades"]["runner"].get<int>(), summary["skins_owned"].size(), summary["skin"].get<int>(),
              summary["stored_level"].get<int>());
}

// Needs options.play to be set. A run stopped by its frame or time limit is not an error in itself
// and can still return 0.
int RunPlayHeadless(const Options& options) {
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  RunRules rules;
  rules.frames = options.frames;
  rules.seconds = options.seconds;
  RunDriver driver(rules, std::nullopt, std::nullopt);
  // The player must be in place before the loop, which dereferences driver.player() after each
  // frame. It feeds the input here, so the driver was given neither a script nor a bot.
  driver.SetPlayer(*options.play, options.bot);
  std::string error;
  GameSession session(options, error);
  if (!error.empty()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  }
  engine::World& world = session.world();
  world.SetFixedStep(kStep);
  world.scenes().SetPrepareInBackground(false);  // a run repeats frame for frame
  // No level count equals -1, so the bar appears after the first frame at 0 and is then redrawn
  // only when the count changes.
  int shown = -1;
  while (driver.Running()) {
    driver.Frame(world, kStep);
    const GamePlayer& player = *driver.player();
    if (terminal && player.levelsPlayed() != shown) {
      shown = player.levelsPlayed();
      DrawProgress(shown, *options.play, engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0));
    }
  }
  if (terminal) std::printf("\n");
  // The summary is complete before Quit, so the printing and writing below work from a finished
  // copy.
  const nlohmann::ordered_json summary = PlaySummary(*driver.player(), driver.report(), world);
  const RunStop stop = driver.stop();
  session.Quit();
  PrintPlaySummary(summary);
  // The report is written before the stuck check, so a stuck run still leaves its file behind.
  if (!options.report.empty() && !WriteReport(options.report, summary)) return 1;
  if (stop == RunStop::Stuck) {
    std::fprintf(stderr, "throng: the player made no progress for %.0f s of game time: %s\n",
                 RunDriver::kStuckSeconds, driver.player()->Situation(world).c_str());
    return 1;
  }
  // Asked after Quit, so that saving done on the way out is counted. For a guest the message is
  // left out, but the exit code is still 2.
  if (!session.saved()) {
    if (!engine::PlayerPrefs::IsGuest())
      std::fprintf(stderr, "throng: this run was not saved in %s\n", session.dataDir().string().c_str());
    return 2;
  }
  return 0;
}

}  // namespace throng::app
