// A level's end is saved as one transaction, and stored counters saturate.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "flow/GameManangerFixture.h"
#include "platform/storage/PrefDatabase.h"

using namespace flow_test;
using engine::PlayerPrefs;

namespace {

long killAtPoint = 0;

void KillAtPoint(const char*) {
  static long seen = 0;
  if (++seen == killAtPoint) ::kill(::getpid(), SIGKILL);
}

int StoredInt(const std::filesystem::path& file, std::string_view key) {
  const auto text = engine::test::RawValue(file, std::string(key));
  return text ? std::stoi(*text) : -1;
}

}  // namespace

// A child process wins level 4 and is killed just before its N-th change to the file, for
// every N until one run finishes: the file keeps the coins and the level together or neither.
TEST_F(GameManangerTest, AWinKilledAtAnyWriteNeverKeepsCoinsWithoutTheLevel) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  Create();
  Frames(1);
  diamond = 7;
  const auto file = dir_.path() / PlayerPrefs::kFileName;
  bool finished = false;
  int kills = 0;
  for (long point = 1; !finished && point < 100; ++point) {
    SCOPED_TRACE("killed at write " + std::to_string(point));
    PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, 4);
    PlayerPrefs::SetInt(GameMananger::KEY_COINS, 1000);
    ASSERT_TRUE(PlayerPrefs::Save());
    const pid_t child = fork();
    if (child == 0) {
      killAtPoint = point;
      engine::PrefDatabase::SetFaultHook(&KillAtPoint);
      GameMananger::CompleteLevel(150);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    kills += WIFSIGNALED(status) ? 1 : 0;
    const int level = StoredInt(file, GameMananger::KEY_LEVEL);
    const int coins = StoredInt(file, GameMananger::KEY_COINS);
    if (level == 4) {
      EXPECT_EQ(coins, 1000) << "paid without advancing: the replayed win pays again";
    } else {
      EXPECT_TRUE(level == 5 && coins == 1000 + 7 + 150) << "level " << level << ", coins " << coins;
    }
    if (finished) {
      EXPECT_EQ(level, 5);
    }
    // The parent's store goes on from what the file holds.
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_.path());
  }
  EXPECT_TRUE(finished);
  EXPECT_GE(kills, 1);
}

TEST_F(GameManangerTest, StoredCountersSaturateAtALevelEnd) {
  PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
  Create();
  Frames(1);
  diamond = 20;  // more than the 10 coins left below INT_MAX, on every kind of level
  const struct {
    int level, levelAfter;
    int counterAfter;  // KEY_SHOW_TRIAL_OR_PIG, stored at INT_MAX; it moves on every fifth level
  } cases[] = {
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX - 2, INT_MAX - 1, INT_MAX},  // a multiple of 5: the counter would wrap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, c.level);
    PlayerPrefs::SetInt(GameMananger::KEY_SHOW_TRIAL_OR_PIG, INT_MAX);
    PlayerPrefs::SetInt(GameMananger::KEY_COINS, INT_MAX - 10);
    PrefData::CountSkinTrial(INT_MIN);
    GameMananger::CompleteLevel(150);
    EXPECT_EQ(Int(GameMananger::KEY_LEVEL), c.levelAfter);
    EXPECT_EQ(Int(GameMananger::KEY_COINS), INT_MAX);
    EXPECT_EQ(Int(GameMananger::KEY_SHOW_TRIAL_OR_PIG), c.counterAfter);
    EXPECT_EQ(PrefData::CountSkinTrial(), INT_MIN);
    GameMananger::ResetGame();
  }
}
