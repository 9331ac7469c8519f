// The game killed at random moments and just before each of its writes to the store: after
// every kill the store opens, passes its integrity check, and the level and the coins never go
// back, nor are coins paid without the level that earned them.
//
// THRONG_KILL_TEST_KILLS sets how many kills to make (default 16; the full run uses 500).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/ThrongProcess.h"
#include "platform/storage/PrefTestSupport.h"
#include "support/TempDir.h"

namespace {

struct Progress {
  int level = 0;  // 0: not stored yet
  int coins = 0;
};

Progress Read(const std::filesystem::path& file) {
  const auto level = engine::test::RawValue(file, "KEY_LEVEL");
  const auto coins = engine::test::RawValue(file, "KEY_COINS");
  return {level ? std::stoi(*level) : 0, coins ? std::stoi(*coins) : 0};
}

// Starts one headless level with the built-in player; `killAtWrite` > 0 makes the game kill
// itself just before that write to the store.
pid_t StartGame(const std::filesystem::path& dir, long killAtWrite) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (killAtWrite > 0) setenv("THRONG_KILL_AT_WRITE", std::to_string(killAtWrite).c_str(), 1);
  std::freopen("/dev/null", "w", stdout);
  std::freopen("/dev/null", "w", stderr);
  const std::string dataDir = dir.string();
  // No platform services: their start-up work and writes would move the kill points.
  execl(THRONG_BINARY, THRONG_BINARY, "--headless", "--bot", "--until-end", "--no-services", "--data-dir", dataDir.c_str(),
        static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

TEST(KillTest, ProgressSurvivesKillsAtWritesAndAtRandomMomentsWithoutLossOrDoublePay) {
  const char* setting = std::getenv("THRONG_KILL_TEST_KILLS");
  const int wantedKills = setting != nullptr ? std::max(1, std::atoi(setting)) : 16;
  const test_support::TempDir dir("kill");
  const auto file = dir / "prefs.sqlite";
  std::mt19937 random(15);
  int kills = 0, killsAtWrites = 0, finished = 0, wins = 0, lost = 0, doubled = 0, damaged = 0;
  double runMs = 0.0;      // length of a whole run, measured by the runs that finish
  long writesInARun = 64;  // an upper bound, lowered whenever a run outlives its kill point
  Progress before{1, 0};
  for (int round = 0; kills < wantedKills && round < wantedKills * 20; ++round) {
    // The first run finishes: it measures a run and wins a level. Then every other round dies
    // just before a write chosen among all of a run's writes, the others at a moment anywhere
    // within a run.
    const bool whole = round == 0;
    const bool atWrite = !whole && round % 2 == 1;
    const long point = atWrite ? std::uniform_int_distribution<long>(1, writesInARun)(random) : 0;
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = StartGame(dir.path(), point);
    if (!whole && !atWrite) {
      std::uniform_real_distribution<double> moment(0.0, runMs * 1.1);
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(moment(random)));
      kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++kills;
      killsAtWrites += atWrite;
    } else {
      ++finished;
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed on its own: status " << status;
      runMs = std::max(runMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
      if (atWrite) writesInARun = std::max(1L, point - 1);
    }
    if (!std::filesystem::exists(file)) continue;  // killed before the store was first made
    if (engine::test::IntegrityCheck(file) != "ok") ++damaged;
    Progress after = Read(file);
    if (after.level == 0) after.level = 1;  // a fresh store plays level 1 before it stores it
    if (after.level < before.level || after.coins < before.coins) ++lost;
    // Coins move only with the level that paid them, and one run wins one level at most.
    if ((after.level == before.level && after.coins != before.coins) || after.level > before.level + 1) {
      ++doubled;
      std::printf("round %d: level %d -> %d, coins %d -> %d\n", round, before.level, after.level, before.coins,
                  after.coins);
    }
    if (after.level == before.level + 1) ++wins;
    before = after;
  }
  std::printf("kill test: %d kills (%d at a write, %d at random moments), %d runs finished, %d levels won; "
              "%d lost, %d doubled, %d damaged\n",
              kills, killsAtWrites, kills - killsAtWrites, finished, wins, lost, doubled, damaged);
  EXPECT_EQ(kills, wantedKills);
  EXPECT_GT(wins, 0) << "no level was ever won, so no win was ever at stake";
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(damaged, 0);
}
