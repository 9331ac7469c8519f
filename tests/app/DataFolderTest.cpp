// One process owns a data folder; a folder that cannot be written is played from, not ignored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ThrongProcess.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/PrefTestSupport.h"
#include "support/TempDir.h"

using namespace throng::test;

namespace {

// The store lives only inside this function, so it is destroyed before the caller starts the game
// on the same prefs.sqlite.
void Seed(const std::filesystem::path& dir, int level, int coins) {
  std::filesystem::create_directories(dir);
  engine::PrefStore store(dir / "prefs.sqlite");
  store.SetInt("KEY_LEVEL", level);
  store.SetInt("KEY_COINS", coins);
}

}  // namespace

// This test process owns the folder, as a first game would; the binary is the second one.
TEST(DataFolder, ASecondInstanceSaysSoInOneLineAndNeverOverwritesTheFirst) {
  const test_support::TempDir dir("owned");
  Seed(dir.path(), 5, 640);
  ASSERT_EQ(engine::DataFolderLock::Claim(dir.path()).outcome, engine::DataFolderClaim::Outcome::Owned);
  // The message has to name this process, not the child that RunThrong starts, so the id is taken
  // here.
  const std::string owner = "process " + std::to_string(::getpid());

  // The bot plays until the level ends, so the run has progress it could store over the seeded 5
  // and 640.
  const Result play = RunThrong("--headless --bot --until-end --data-dir " + dir.path().string());
  EXPECT_EQ(play.exitCode, 2) << play.output;
  EXPECT_NE(play.output.find("is in use by " + owner + "; playing without saving"), std::string::npos)
      << play.output;
  // The first and last match coincide when there is one "error:"; with none both are npos, which
  // also passes, so the text itself is checked separately above.
  EXPECT_EQ(play.output.find("error:"), play.output.rfind("error:")) << "more than one error line: " << play.output;
  EXPECT_EQ(engine::test::RawValue(dir / "prefs.sqlite", "KEY_LEVEL"), "5");
  EXPECT_EQ(engine::test::RawValue(dir / "prefs.sqlite", "KEY_COINS"), "640");

  // For these two commands the message must be the entire output: one further line, such as a
  // results table, fails the count.
  for (const std::string& tool : {"--headless --levels 1-2 --data-dir " + dir.path().string(),
                                  "levels check --data-dir " + dir.path().string()}) {
    const Result result = RunThrong(tool);
    EXPECT_EQ(result.exitCode, 2) << tool << ": " << result.output;
    EXPECT_EQ(LineCount(result.output), 1u) << tool << ": " << result.output;
    EXPECT_NE(result.output.find("is in use by " + owner), std::string::npos) << result.output;
  }
  EXPECT_EQ(engine::test::RawValue(dir / "prefs.sqlite", "KEY_LEVEL"), "5");
}

TEST(DataFolder, AReadOnlyFolderIsPlayedWithWhatItHoldsAndReportedAsNotSaved) {
  const test_support::TempDir dir("readonly");
  Seed(dir.path(), 4, 490);
  // The folder is seeded first because the database could not be created in it once it is
  // immutable.
  if (!engine::test::SetImmutable(dir.path(), true)) GTEST_SKIP() << "cannot make folders immutable here";
  const test_support::TempDir reportDir("readonly-report");  // outside the folder that cannot be written
  const std::string report = reportDir.File("report.json");
  const Result result = RunThrong("--headless --frames 120 --data-dir " + dir.path().string() + " --report " + report);
  // Lifted before the first check, since a failing ASSERT_TRUE returns early and would leave the
  // temporary folder immutable.
  engine::test::SetImmutable(dir.path(), false);
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_NE(result.output.find("cannot write"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("this run was not saved"), std::string::npos) << result.output;
  // With exceptions off, a missing or broken report parses to a discarded value, which is not an
  // object, so the assertion fails and prints the run's output.
  const auto json = nlohmann::json::parse(ReadText(report), nullptr, false);
  ASSERT_TRUE(json.is_object()) << result.output;
  // The fallback -1 matches neither seeded value, so an absent key fails too; 4 and 490 can only
  // come from reading the folder.
  EXPECT_EQ(json.value("level", -1), 4);
  EXPECT_EQ(json.value("coins_before", -1), 490);
  EXPECT_EQ(engine::test::RawValue(dir / "prefs.sqlite", "KEY_LEVEL"), "4");
}
