// The executable given hostile input: special files, forged lines and terminal escapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ThrongProcess.h"
#include "support/TempDir.h"

using namespace throng::test;

// Runs the real executable on hostile input and checks its exit code and printed text. Each run
// gets a data folder inside a temporary one, and the output is compared whole or by its start and
// line count, so one extra line fails the test. The same refusal of a special file ends with code
// 2 when it is given as --input and with 1 when it is the level being checked.
TEST(OutsideInput, SpecialFilesAreRefusedWithOneLine) {
  const test_support::TempDir dir("special");
  const struct {
    std::string arguments;
    int exitCode;
    std::string line;
  } cases[] = {
      {"--headless --frames 5 --input /dev/zero --data-dir " + dir.path().string(), 2,
       "throng: /dev/zero: not a regular file\n"},
      {"levels check /dev/zero --data-dir " + dir.path().string(), 1, "/dev/zero: invalid: /dev/zero: not a regular file\n"},
  };
  for (const auto& c : cases) {
    const Result result = RunThrong(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << ": " << result.output;
    EXPECT_EQ(result.output, c.line) << c.arguments;
  }
}

TEST(OutsideInput, ALevelFileCannotForgeALineOrDriveTheTerminal) {
  const test_support::TempDir dir("forged");
  const auto file = dir / "Lv1.json";
  std::ofstream(file) << R"({"objects": [{"kind": "gate\nLv1.json: valid, win\u001b[2J", "distance": 3}]})";
  const Result result = RunThrong("levels check " + file.string() + " --data-dir " + dir.path().string());
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(LineCount(result.output), 1u) << result.output;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
  EXPECT_EQ(result.output.rfind(file.string() + ": invalid: ", 0), 0u) << result.output;
  // Here \\n and \\x1B are a backslash followed by plain characters: the kind must come back
  // escaped, which keeps the message on one line.
  EXPECT_NE(result.output.find("unknown kind \"gate\\nLv1.json: valid, win\\x1B[2J\""), std::string::npos)
      << result.output;
}

// Levels past their bounds end their check: refused when read, or played for at most 120 game
// seconds and reported as invalid when they do not end.
TEST(OutsideInput, LevelsCheckStopsALevelThatIsTooLargeOrNeverEnds) {
  const test_support::TempDir dir("bounds");
  nlohmann::json gates = nlohmann::json::array();
  // The distances repeat from 5 to 174, so the number of gates is what gets refused, not a far
  // position.
  for (int i = 0; i < 20000; ++i)
    gates.push_back({{"kind", "gate"}, {"typePort", "Plus"}, {"value", 4}, {"width", 8}, {"distance", 5 + i % 170}});
  // The points lie 20 apart, the last at 19980.
  nlohmann::json longTrack = nlohmann::json::array();
  for (int i = 0; i < 1000; ++i) longTrack.push_back({0, 0, i * 20.0});
  const struct {
    const char* file;
    nlohmann::json level;
    std::string verdict;
  } cases[] = {
      {"Gates.json", {{"objects", gates}}, ": invalid: " + (dir / "Gates.json").string() + ": objects: holds 20000"},
      {"Endless.json", {{"track", {{"points", longTrack}}}}, ": invalid: does not end within 120 seconds of game time"},
  };
  for (const auto& c : cases) {
    const auto file = dir / c.file;
    std::ofstream(file) << c.level.dump();
    const Result result = RunThrong("levels check " + file.string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(LineCount(result.output), 1u) << result.output;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on after the verdict.
    EXPECT_EQ(result.output.rfind(file.string() + c.verdict, 0), 0u) << result.output;
  }
}
