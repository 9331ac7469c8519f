/*
 * Exercises a key-value store kept in an SQLite file, both while it can write and while something
 * stops it. Most tests let one store write and be destroyed, then open another on the same path,
 * so that what the second reads must have come from disk. RawValue and IntegrityCheck use
 * connections of their own and show what the file holds even while a store is open. The failure
 * tests block writing, check that values live on in memory, then lift the block and expect the
 * file to catch up. The retry interval is process-wide, so the fixture sets and restores it around
 * each test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/PrefTestSupport.h"

using namespace engine;
using engine::test::IntegrityCheck;
using engine::test::RawValue;
using engine::test::SetImmutable;
using ::test_support::TempDir;

namespace {

class PrefStoreTest : public ::testing::Test {
 protected:
  // Retries come at once here, so a test sees them without waiting.
  void SetUp() override {
    Debug::SetStderrEnabled(false);
    PrefStore::SetRetryInterval(std::chrono::milliseconds(0));
  }
  void TearDown() override {
    // Both settings outlive the fixture, so the next test in this process would inherit them if
    // they were not put back.
    PrefStore::SetRetryInterval(std::chrono::milliseconds(1000));
    Debug::SetStderrEnabled(true);
  }

  std::unique_ptr<PrefStore> OpenStore() { return std::make_unique<PrefStore>(file_); }

  TempDir dir_;
  // Built from dir_, which must stay declared above it because members are initialised in
  // declaration order.
  std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

// Compares bits because == treats 0.0f and -0.0f as equal and would hide a lost sign. NaN never
// equals itself, so two NaNs match here whatever their payload bits.
bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST_F(PrefStoreTest, EachTypeRoundTripsInMemoryAndAfterReopening) {
  const int ints[] = {0, 1, -1, 150, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const float floats[] = {0.0f, -0.0f, 0.5f, -3.14159f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // The explicit length 10 keeps the bytes after the embedded NUL; without it the string would end
  // as "nul".
  const std::string strings[] = {"", "KEY_COINS", std::string(100000, 'x'), "ключ 🎮 日本",
                                 std::string("nul\0inside", 10), "{\"day\":3,\"claimed\":[1,2]}"};

  // The defaults 42, 42.0f and "default" are in none of the arrays, so a lost key cannot pass for
  // a stored value.
  auto check = [&](const PrefStore& store, const char* when) {
    SCOPED_TRACE(when);
    for (std::size_t i = 0; i < std::size(ints); ++i)
      EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), ints[i]) << "int " << i;
    for (std::size_t i = 0; i < std::size(floats); ++i)
      EXPECT_TRUE(SameFloat(store.GetFloat("float" + std::to_string(i), 42.0f), floats[i])) << "float " << i;
    for (std::size_t i = 0; i < std::size(strings); ++i)
      EXPECT_EQ(store.GetString("string" + std::to_string(i), "default"), strings[i]) << "string " << i;
  };

  {
    auto store = OpenStore();
    ASSERT_TRUE(store->IsPersistent());
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_TRUE(store->SetInt("int" + std::to_string(i), ints[i]));
    for (std::size_t i = 0; i < std::size(floats); ++i)
      EXPECT_TRUE(store->SetFloat("float" + std::to_string(i), floats[i]));
    for (std::size_t i = 0; i < std::size(strings); ++i)
      EXPECT_TRUE(store->SetString("string" + std::to_string(i), strings[i]));
    check(*store, "same session");
  }
  // The temporary store lives to the end of this statement, so it is closed before IntegrityCheck
  // opens the file.
  check(*OpenStore(), "after reopening");
  EXPECT_EQ(IntegrityCheck(file_), "ok");
}

TEST_F(PrefStoreTest, AbsentKeyGivesTheDefault) {
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", -1), -1);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "none"), "none");
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetString("missing"), "");
}

// Each row stores a key as one type and reads it as all three.
TEST_F(PrefStoreTest, ReadingAnotherTypeGivesTheDefault) {
  enum Kind { Int, Float, String };
  // The file outlives each turn, so from the second turn on "k" is also overwritten with a new
  // type. With Int stored, GetInt gives 7 while the other two give -5.0f and "dflt": nothing is
  // converted.
  for (Kind stored : {Int, Float, String}) {
    SCOPED_TRACE(stored);
    {
      auto store = OpenStore();
      if (stored == Int) store->SetInt("k", 7);
      if (stored == Float) store->SetFloat("k", 7.0f);
      if (stored == String) store->SetString("k", "7");
    }
    for (int pass = 0; pass < 2; ++pass) {
      auto store = OpenStore();  // the second pass checks that the type survives on disk too
      // HasKey ignores the type, so it holds even where two of the three reads below fall back to
      // their default.
      EXPECT_TRUE(store->HasKey("k"));
      EXPECT_EQ(store->GetInt("k", -5), stored == Int ? 7 : -5);
      EXPECT_EQ(store->GetFloat("k", -5.0f), stored == Float ? 7.0f : -5.0f);
      EXPECT_EQ(store->GetString("k", "dflt"), stored == String ? "7" : "dflt");
    }
  }
}

TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheValue) {
  {
    auto store = OpenStore();
    store->SetInt("KEY_LEVEL", 3);
    store->SetString("KEY_LEVEL", "three");
    EXPECT_EQ(store->GetInt("KEY_LEVEL", -1), -1);
    EXPECT_EQ(store->GetString("KEY_LEVEL"), "three");
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("KEY_LEVEL", -1), -1);
  EXPECT_EQ(store->GetString("KEY_LEVEL"), "three");
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
  {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    EXPECT_TRUE(store->DeleteKey("b"));
    // Deleting a key that was never there counts as success, since the wanted state already holds.
    EXPECT_TRUE(store->DeleteKey("never-set"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("a"));
  }
  {
    auto store = OpenStore();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("c"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    // Written after the clear in the same session, so it must survive on disk while the older keys
    // stay gone.
    store->SetInt("after", 9);
  }
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(PrefStoreTest, WriteReachesTheFileBeforeSave) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetString("KEY_TIME_REWARD", "{\"day\":1}"));
  EXPECT_EQ(RawValue(file_, "KEY_TIME_REWARD"), "{\"day\":1}");
  ASSERT_TRUE(store->SetInt("KEY_COINS", 250));
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "250");
  ASSERT_TRUE(store->DeleteKey("KEY_COINS"));
  // RawValue gives nullopt only when it finds no row, and an empty string for a NULL value, so
  // this proves that the row itself is gone.
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), std::nullopt);
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(store->Save());  // nothing changed: still true
}

// Files made before the store chose its page size (SQLite's default, 4096) keep that size and
// keep working: values load, new writes land and survive reopening.
TEST_F(PrefStoreTest, FileWithOtherPageSizeLoadsAndKeepsItsWrites) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA page_size = 4096;"
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                           " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES ('KEY_COINS', 1, 75)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("KEY_COINS"), 75);
    EXPECT_TRUE(store->SetInt("KEY_LEVEL", 4));
    EXPECT_TRUE(store->SetString("KEY_TIME_REWARD", "{\"day\":2}"));
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("KEY_COINS"), 75);
  EXPECT_EQ(reopened->GetInt("KEY_LEVEL"), 4);
  EXPECT_EQ(reopened->GetString("KEY_TIME_REWARD"), "{\"day\":2}");
  EXPECT_EQ(IntegrityCheck(file_), "ok");
}

TEST_F(PrefStoreTest, QuotesAndSqlTextAreStoredVerbatim) {
  const std::string texts[] = {
      "'", "\"", "''", "it's", "'; DROP TABLE prefs; --", "Robert'); DELETE FROM prefs; --",
      "\" OR 1=1 --", "?1", ":key", "@v", "$x", "%s%n", "\\", "line\nbreak\ttab", "/* c */ SELECT *",
  };
  {
    auto store = OpenStore();
    // This row would disappear if the DROP or DELETE text below were ever run as SQL instead of
    // being stored.
    store->SetInt("canary", 1);
    for (const std::string& text : texts) {
      EXPECT_TRUE(store->SetString(text, text));
      // Here the text sits inside a longer key and between brackets, so a character lost at either
      // end of the value would show.
      EXPECT_TRUE(store->SetString("value of " + text, "[" + text + "]"));
    }
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("canary"), 1);
  for (const std::string& text : texts) {
    EXPECT_EQ(store->GetString(text, "missing"), text);
    EXPECT_EQ(store->GetString("value of " + text, "missing"), "[" + text + "]");
  }
  EXPECT_EQ(RawValue(file_, "'; DROP TABLE prefs; --"), "'; DROP TABLE prefs; --");
  EXPECT_EQ(IntegrityCheck(file_), "ok");
}

// Another connection holding the write lock makes every write fail, as a full or read-only
// disk would; the store must say so, keep the value for the session and write it on Save.
class PrefStoreWriteFailureTest : public PrefStoreTest {
 protected:
  // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. Readers are still
  // let in, which is why RawValue can look at the file while the lock is held.
  void LockFile() {
    ASSERT_EQ(sqlite3_open(file_.c_str(), &locker_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void UnlockFile() {
    // The transaction wrote nothing, so rolling it back frees the lock and leaves the file as it
    // was.
    sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker_);
    locker_ = nullptr;
  }
  void TearDown() override {
    // Non-null means that the test ended before unlocking; the connection is closed here, before
    // the temporary folder goes.
    if (locker_ != nullptr) UnlockFile();
    PrefStoreTest::TearDown();
  }
  sqlite3* locker_ = nullptr;
};

TEST_F(PrefStoreWriteFailureTest, FailedWritesAreKeptRetriedAndReportedOnceEachWay) {
  auto store = OpenStore();
  store->SetInt("KEY_COINS", 100);
  store->SetInt("KEY_LEVEL", 4);
  LockFile();
  // Capturing starts after the setup writes, so the line counts below cover only the failure and
  // the recovery.
  LogCapture log;
  EXPECT_FALSE(store->SetInt("KEY_COINS", 250));
  EXPECT_FALSE(store->DeleteKey("KEY_LEVEL"));
  // With a retry interval of zero, the wait does not hold back any of these writes, yet the log
  // must not grow. The last value, 499, is the one expected on file after Save.
  for (int i = 0; i < 500; ++i) EXPECT_FALSE(store->SetInt("KEY_TICK", i));
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(log.Lines().size(), 1u);  // one line when saving stops, not one per write
  EXPECT_TRUE(log.Contains(LogLevel::Error, "stopped"));
  EXPECT_EQ(store->GetInt("KEY_COINS"), 250);
  EXPECT_FALSE(store->HasKey("KEY_LEVEL"));
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "100");

  UnlockFile();
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "resumed"));
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "250");
  EXPECT_EQ(RawValue(file_, "KEY_TICK"), "499");
  // The failed delete has to be remembered as well as the failed values, or the row holding 4
  // would still be there.
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), std::nullopt);
}

TEST_F(PrefStoreWriteFailureTest, RetriesWaitForTheRetryInterval) {
  // Replaces the zero from SetUp, so that no retry falls due while the test runs.
  PrefStore::SetRetryInterval(std::chrono::hours(1));
  auto store = OpenStore();
  LockFile();
  EXPECT_FALSE(store->SetInt("KEY_COINS", 5));
  UnlockFile();
  EXPECT_FALSE(store->SetInt("KEY_COINS", 6));  // too soon: kept in memory only
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), std::nullopt);
  store.reset();  // closing tries one last time, whatever the interval
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "6");
}

// This relies on the zero interval from SetUp: with a long one the second SetInt would be held
// back and return false, as in the test above.
TEST_F(PrefStoreWriteFailureTest, RepeatingAFailedValueWritesItAgain) {
  auto store = OpenStore();
  LockFile();
  EXPECT_FALSE(store->SetInt("KEY_COINS", 7));
  UnlockFile();
  EXPECT_TRUE(store->SetInt("KEY_COINS", 7));  // same value as in memory, but not yet on file
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "7");
}

TEST_F(PrefStoreWriteFailureTest, FailedDeleteAllIsRetriedBySave) {
  auto store = OpenStore();
  store->SetInt("old", 1);
  store->SetInt("older", 2);
  LockFile();
  EXPECT_FALSE(store->DeleteAll());
  // Set after the failed clear, so Save must apply the clear first; in the other order "new" would
  // be wiped too.
  EXPECT_FALSE(store->SetInt("new", 3));
  EXPECT_FALSE(store->HasKey("old"));
  UnlockFile();
  EXPECT_TRUE(store->Save());
  // Closes the old store before the new one opens. Assigning directly would build the second while
  // the first still held the file.
  store.reset();
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("old"));
  EXPECT_FALSE(store->HasKey("older"));
  EXPECT_EQ(store->GetInt("new"), 3);
}

TEST_F(PrefStoreTest, UnopenableFileLeavesAMemoryOnlyStoreThatSavesOnceItCan) {
  const std::filesystem::path file = dir_ / "no-such-folder" / "prefs.sqlite";
  LogCapture log;
  auto store = std::make_unique<PrefStore>(file);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
  EXPECT_FALSE(store->SetInt("KEY_LEVEL", 2));
  EXPECT_EQ(store->GetInt("KEY_LEVEL"), 2);
  // Save tries the file again but does not create the missing folder, so it fails until the test
  // makes one.
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(std::filesystem::exists(file));
  // The folder appears: the session's writes reach the new file.
  std::filesystem::create_directories(file.parent_path());
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(RawValue(file, "KEY_LEVEL"), "2");
}

class PrefStoreReadOnlyTest : public PrefStoreTest {
 protected:
  // An immutable file cannot be deleted, even by root, so the flag must be cleared before dir_ is
  // destroyed. This also covers a test that stops halfway.
  void TearDown() override {
    SetImmutable(file_, false);
    PrefStoreTest::TearDown();
  }
};

TEST_F(PrefStoreReadOnlyTest, ReadOnlyFileIsPlayedWithWhatItHoldsAndSavedWhenWritable) {
  // The temporary store closes at the end of this statement, so 8 is on file before the flag
  // blocks writing.
  OpenStore()->SetInt("KEY_LEVEL", 8);
  if (!SetImmutable(file_, true)) GTEST_SKIP() << "cannot make files immutable here";
  LogCapture log;
  auto store = OpenStore();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_EQ(store->GetInt("KEY_LEVEL"), 8);
  EXPECT_FALSE(store->SetInt("KEY_LEVEL", 9));
  // A second key makes sure that all pending changes are written later, not just the latest one.
  EXPECT_FALSE(store->SetInt("KEY_COINS", 30));
  EXPECT_EQ(store->GetInt("KEY_LEVEL"), 9);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(log.Lines().size(), 1u) << "one line for the whole time saving is off";
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "8");
  ASSERT_TRUE(SetImmutable(file_, false));
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "resumed"));
  EXPECT_EQ(RawValue(file_, "KEY_LEVEL"), "9");
  EXPECT_EQ(RawValue(file_, "KEY_COINS"), "30");
}

}  // namespace
