// When the store cannot write: another program's lock, a guest of another process's folder,
// a full disk. The game plays with what the file holds, keeps its changes, and saves them once
// it can, saying so once each way.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/PrefTestSupport.h"

using namespace engine;
using namespace engine::test;
using ::test_support::TempDir;

namespace {

class PrefFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetStderrEnabled(false);
    PrefStore::SetRetryInterval(std::chrono::milliseconds(0));
    PrefStore seed(file_);
    seed.SetInt("KEY_LEVEL", 4);
    seed.SetInt("KEY_COINS", 490);
  }
  void TearDown() override {
    PrefStore::SetRetryInterval(std::chrono::milliseconds(1000));
    Debug::SetStderrEnabled(true);
  }
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

// Another program holds the file in exclusive locking mode with a rollback journal, so no
// ordinary reader gets in.
class ExclusiveLocker {
 public:
  explicit ExclusiveLocker(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    Exec("PRAGMA journal_mode = DELETE");
    Exec("PRAGMA locking_mode = EXCLUSIVE");
    Exec("BEGIN EXCLUSIVE");
    Exec("COMMIT");  // the lock stays: exclusive mode keeps it until the connection closes
  }
  ~ExclusiveLocker() { Release(); }
  void Release() {
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  sqlite3* db_ = nullptr;
};

}  // namespace

TEST_F(PrefFallbackTest, AFileLockedByAnotherProgramIsPlayedWithWhatItHoldsAndSavedAfterwards) {
  ExclusiveLocker locker(file_);
  ASSERT_NE(IntegrityCheck(file_), "ok") << "the locker does not keep readers out";
  LogCapture log;
  auto store = std::make_unique<PrefStore>(file_);
  EXPECT_EQ(store->GetInt("KEY_LEVEL"), 4);
  EXPECT_EQ(store->GetInt("KEY_COINS"), 490);
  EXPECT_FALSE(store->IsPersistent());
  for (int i = 0; i < 1000; ++i) store->SetInt("KEY_COINS", 490 + i);
  store->SetInt("KEY_LEVEL", 5);
  EXPECT_EQ(log.Lines().size(), 1u) << "one line while saving is off, whatever the number of writes";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));

  locker.Release();
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "resumed"));
  EXPECT_EQ(log.Lines().size(), 2u);
  store.reset();
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "5");
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "1489");
  EXPECT_EQ(IntegrityCheck(file_), "ok");
}

TEST_F(PrefFallbackTest, AGuestReadsButNeverWrites) {
  PrefStore owner(file_);
  PrefStore guest(file_, PrefStore::Access::Guest);
  EXPECT_TRUE(guest.IsGuest());
  EXPECT_EQ(guest.GetInt("KEY_LEVEL"), 4);
  EXPECT_FALSE(guest.SetInt("KEY_LEVEL", 3));
  EXPECT_FALSE(guest.SetInt("KEY_COINS", 320));
  EXPECT_FALSE(guest.Save());
  EXPECT_EQ(guest.GetInt("KEY_LEVEL"), 3);  // the guest's session sees its own changes
  EXPECT_TRUE(owner.SetInt("KEY_LEVEL", 5));
  EXPECT_TRUE(owner.SetInt("KEY_COINS", 640));
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "5");
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "640");
}

TEST_F(PrefFallbackTest, ABatchReachesTheFileInOneTransaction) {
  PrefStore store(file_);
  {
    PrefStore::Batch batch(store);
    EXPECT_TRUE(store.SetInt("KEY_COINS", 647));
    {
      PrefStore::Batch inner(store);
      EXPECT_TRUE(store.SetInt("KEY_SHOW_TRIAL_OR_PIG", 2));
    }
    EXPECT_FALSE(store.Save());  // a save inside the batch leaves the batch whole: not all is on disk
    EXPECT_TRUE(store.SetInt("KEY_LEVEL", 5));
    EXPECT_EQ(RawValue(file_, "KEY_COINS"), "490") << "written before the batch ended";
    EXPECT_EQ(RawValue(file_, "KEY_SHOW_TRIAL_OR_PIG"), std::nullopt);
  }
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "647");
  EXPECT_EQ(RawValue(file_, "KEY_SHOW_TRIAL_OR_PIG"), "2");
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "5");
}

// A real small file system: tmpfs of 512 KiB, filled up to the last byte by another file.
class PrefFullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetStderrEnabled(false);
    PrefStore::SetRetryInterval(std::chrono::milliseconds(0));
    if (mount("throng-test", dir_.path().c_str(), "tmpfs", 0, "size=512k") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    PrefStore::SetRetryInterval(std::chrono::milliseconds(1000));
    Debug::SetStderrEnabled(true);
  }
  // Writes `filler` until the disk refuses, leaving `spare` bytes of it removable later.
  void FillDisk() {
    std::FILE* out = std::fopen(filler_.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
    }
    std::fclose(out);
  }
  void FreeDisk() { std::filesystem::remove(filler_); }

  TempDir dir_;
  bool mounted_ = false;
  std::filesystem::path file_ = dir_ / "prefs.sqlite";
  std::filesystem::path filler_ = dir_ / "filler";
};

TEST_F(PrefFullDiskTest, ChangesToExistingKeysKeepSavingOnAFullDisk) {
  PrefStore store(file_);
  for (int k = 0; k < 20; ++k) ASSERT_TRUE(store.SetInt("key" + std::to_string(k), k));
  ASSERT_TRUE(store.Save());
  FillDisk();
  LogCapture log;
  // Far more writes than the log holds: it must be checkpointed and started over in place.
  int failed = 0;
  for (int round = 0; round < 3000; ++round) failed += store.SetInt("key" + std::to_string(round % 20), round) ? 0 : 1;
  EXPECT_EQ(failed, 0) << log.Lines().size() << " lines, first: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_EQ(RawValue(file_, "key19"), "2999");
}

TEST_F(PrefFullDiskTest, SavingStopsOnceWhenTheDiskIsFullAndResumesWhenSpaceReturns) {
  auto store = std::make_unique<PrefStore>(file_);
  ASSERT_TRUE(store->SetInt("KEY_LEVEL", 4));
  FillDisk();
  // Retries wait, as in the game: only the save after space returns writes again.
  PrefStore::SetRetryInterval(std::chrono::hours(1));
  LogCapture log;
  // New keys need new pages, which a full disk cannot give.
  const std::string text(200, 'v');
  int failed = 0;
  for (int k = 0; k < 300; ++k) failed += store->SetString("new" + std::to_string(k), text) ? 0 : 1;
  {
    PrefStore::Batch win(*store);
    store->SetInt("KEY_LEVEL", 5);
    store->SetInt("KEY_COINS", 647);
  }
  EXPECT_GT(failed, 0) << "the disk never filled";
  EXPECT_EQ(log.Count("stopped"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(store->GetString("new299"), text);
  EXPECT_EQ(store->GetInt("KEY_LEVEL"), 5);

  FreeDisk();
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(log.Count("resumed"), 1);
  store.reset();
  EXPECT_EQ(IntegrityCheck(file_), "ok");
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "5");
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "647");
  EXPECT_EQ(RawValue(file_, "new299"), text);
}

TEST_F(PrefFullDiskTest, AStoreOpenedOnAFullDiskIsPlayedFromAndSavedOnceSpaceReturns) {
  {
    PrefStore seed(file_);
    seed.SetInt("KEY_LEVEL", 4);
    seed.SetInt("KEY_COINS", 490);
  }
  FillDisk();
  LogCapture log;
  auto store = std::make_unique<PrefStore>(file_);
  EXPECT_EQ(store->GetInt("KEY_LEVEL"), 4);
  EXPECT_EQ(store->GetInt("KEY_COINS"), 490);
  store->SetInt("KEY_COINS", 647);
  store->SetInt("KEY_LEVEL", 5);
  FreeDisk();
  EXPECT_TRUE(store->Save()) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  store.reset();
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "5");
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "647");
}
