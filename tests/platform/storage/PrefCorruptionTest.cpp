/*
 * Damages a preference database in several ways and checks that opening it recovers: the bad file
 * is moved aside unchanged, and an empty, writable store takes its place. The main test builds a
 * healthy database, applies the damage function it gets as a parameter, opens the store, then
 * inspects the folder and reopens the file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/PrefTestSupport.h"

using namespace engine;
using namespace engine::test;
using ::test_support::TempDir;

namespace {

constexpr std::size_t kGarbagePage = 4096;  // for files that are not databases at all

// The page size recorded in a database file's header (bytes 16-17, big-endian; 1 means 65536).
std::size_t PageSizeOf(const std::filesystem::path& file) {
  const std::vector<char> header = ReadBytes(file);
  if (header.size() < 18) return kGarbagePage;
  // A char may be signed, so each byte goes through unsigned char before it is widened. Bytes 0x10
  // 0x00 give 4096.
  const std::size_t size = (static_cast<std::size_t>(static_cast<unsigned char>(header[16])) << 8) |
                           static_cast<unsigned char>(header[17]);
  return size == 1 ? 65536 : size;
}

// The same seed gives the same bytes on each run, so a failure can be repeated.
std::vector<char> Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<char> bytes(size);
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Replaces bytes in place and keeps the file's length. The size check comes first because the copy
// would otherwise run past the end of the vector.
void Overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t length) {
  std::vector<char> bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), offset + length) << "database smaller than expected";
  const std::vector<char> garbage = Garbage(length, static_cast<unsigned>(offset + length));
  std::copy(garbage.begin(), garbage.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  WriteBytes(file, bytes);
}

// Leaves a valid SQLite file with a prefs table of a foreign layout: no byte is corrupt, yet the
// store must treat it as damaged.
void ForeignTable(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PrefCorruptionTest : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override { Debug::SetStderrEnabled(false); }
  void TearDown() override { Debug::SetStderrEnabled(true); }

  // A real database with enough rows to span several pages, closed cleanly.
  void WriteHealthyDatabase() {
    // This store is destroyed when the function returns, so the damage is done after it has let go
    // of the file.
    PrefStore store(file_);
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
    store.SetInt("KEY_COINS", 999);
  }

  TempDir dir_;
  // Declared after dir_, which its initializer reads.
  std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_P(PrefCorruptionTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  WriteHealthyDatabase();
  ASSERT_EQ(IntegrityCheck(file_), "ok");
  GetParam().apply(file_);
  // Taken after the damage and before the store opens, to compare with the file that is set aside.
  const std::vector<char> damaged = ReadBytes(file_);

  LogCapture log;
  {
    PrefStore store(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.sqlite.corrupt-"));
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("KEY_COINS"));
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_TRUE(store.SetInt("KEY_LEVEL", 2));
  }

  const auto aside = FilesStartingWith(dir_.path(), "prefs.sqlite.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), damaged) << "the damaged file must be kept as it was";
  // What follows the prefix must be as long as eight digits, a hyphen and six digits, fifteen
  // characters; only the length is checked.
  const std::string stamp = aside[0].filename().string().substr(std::string("prefs.sqlite.corrupt-").size());
  EXPECT_EQ(stamp.size(), std::string("20261222-191500").size()) << stamp;

  PrefStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("KEY_LEVEL"), 2);
  EXPECT_EQ(IntegrityCheck(file_), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrefCorruptionTest,
    ::testing::Values(
        Damage{"HeaderOverwritten", [](const auto& file) { Overwrite(file, 0, 100); }},
        Damage{"TablePageOverwritten",
               [](const auto& file) {
                 const std::size_t page = PageSizeOf(file);
                 // Starts at the second page, so the header on the first stays intact. With
                 // 4096-byte pages this spoils bytes 4096 to 8191.
                 Overwrite(file, page, page);
               }},
        Damage{"LastPageOverwritten",
               [](const auto& file) {
                 const std::size_t page = PageSizeOf(file);
                 Overwrite(file, std::filesystem::file_size(file) - page, page);
               }},
        Damage{"WholeFileGarbage", [](const auto& file) { WriteBytes(file, Garbage(3 * kGarbagePage, 7)); }},
        Damage{"ForeignTableLayout", ForeignTable}),
    [](const auto& info) { return std::string(info.param.name); });

// Both passes normally fall within the same second, so a name made from the time alone would
// clash. Two files must remain, one for each pass.
TEST(PrefCorruption, TwoDamagedFilesInOneSecondGetDistinctNames) {
  Debug::SetStderrEnabled(false);
  TempDir dir;
  const auto file = dir / "prefs.sqlite";
  for (int i = 0; i < 2; ++i) {
    WriteBytes(file, Garbage(kGarbagePage, 11 + i));
    PrefStore store(file);
    EXPECT_TRUE(store.IsPersistent());
  }
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(FilesStartingWith(dir.path(), "prefs.sqlite.corrupt-").size(), 2u);
}

}  // namespace
