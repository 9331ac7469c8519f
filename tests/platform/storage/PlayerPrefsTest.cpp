/*
 * Exercises the static PlayerPrefs calls against the one store they share, from opening a folder
 * through writes and reads to closing. That store outlives a single test body, so TearDown closes
 * it and the next test does not inherit its keys.
 */
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/PrefTestSupport.h"

using namespace engine;
using ::test_support::TempDir;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetStderrEnabled(false); }
  void TearDown() override {
    PlayerPrefs::Close();
    Debug::SetStderrEnabled(true);
  }
  TempDir dir_;
};

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInTheDataFolder) {
  ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite"));
  EXPECT_TRUE(PlayerPrefs::SetInt("KEY_LEVEL", 12));
  EXPECT_TRUE(PlayerPrefs::SetFloat("KEY_VOLUME", 0.25f));
  EXPECT_TRUE(PlayerPrefs::SetString("KEY_TIME", "{\"day\":2}"));
  EXPECT_TRUE(PlayerPrefs::SetInt("KEY_GONE", 1));
  EXPECT_TRUE(PlayerPrefs::DeleteKey("KEY_GONE"));
  EXPECT_TRUE(PlayerPrefs::Save());
  // Closing and opening again makes the reads below come from the file and not from values held in
  // memory.
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());

  ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LEVEL", 1), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("KEY_VOLUME", 1.0f), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_TIME"), "{\"day\":2}");
  // KEY_LEVEL holds the int 12, so asking for it as a string gives the caller's default, not "12".
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LEVEL", "not a string"), "not a string");
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_GONE"));
  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_LEVEL"));
}

TEST_F(PlayerPrefsTest, OpeningAnotherFolderSwitchesStores) {
  TempDir other;
  PlayerPrefs::Open(dir_.path());
  PlayerPrefs::SetInt("KEY_COINS", 5);
  PlayerPrefs::Open(other.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_COINS"));
  // Going back to the first folder finds the 5 again: the switch neither lost it nor carried it
  // into the other store.
  PlayerPrefs::Open(dir_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_COINS"), 5);
  EXPECT_EQ(PlayerPrefs::Store()->GetInt("KEY_COINS"), 5);
}

TEST_F(PlayerPrefsTest, CallsWithoutAnOpenStoreAreLoggedAndGiveDefaults) {
  PlayerPrefs::Close();
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LEVEL", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LEVEL", "d"), "d");
  EXPECT_FALSE(PlayerPrefs::SetInt("KEY_LEVEL", 3));
  EXPECT_FALSE(PlayerPrefs::Save());
  // The two reads, SetInt and Save log one line each, which makes 4.
  EXPECT_EQ(log.Count("no preference store is open"), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerPrefs.SetInt"));
}

TEST_F(PlayerPrefsTest, MissingFolderGivesAMemoryOnlyStore) {
  LogCapture log;
  // Open returns false because nothing can be saved, yet a store is open afterwards. SetInt
  // likewise returns false but keeps the 3 for later reads.
  EXPECT_FALSE(PlayerPrefs::Open(dir_ / "missing"));
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
  EXPECT_FALSE(PlayerPrefs::SetInt("KEY_LEVEL", 3));
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LEVEL"), 3);
}

}  // namespace
