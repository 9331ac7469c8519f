// Command-line values are range-checked as they are parsed, outputs are checked before any
// work, and the exit code tells a usage or setup error (2) from a finished run (0).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ThrongProcess.h"
#include "support/TempDir.h"

using namespace throng::test;

TEST(CommandLineBounds, OutOfRangeValuesAreUsageErrors) {
  // Too long for any built-in integer type, and long enough to show whether an error repeats its
  // input in full.
  const std::string tooManyDigits(100000, '7');
  // Several cases sit one step past a limit: seed 18446744073709551616 is 2^64, and level 1000001
  // is one above the value accepted in the next test. Others use a notation that is refused, such
  // as 0x10 or +3, or a reversed range, 3-2.
  const std::string cases[] = {
      "--headless --seconds inf",
      "--headless --seconds nan",
      "--headless --seconds 1e18",
      "--headless --seconds 86401",
      "--headless --seconds 0",
      "--headless --frames 99999999999999999999",
      "--headless --frames 5184001",
      "--headless --frames 1.5",
      "--headless --frames 0x10",
      "--headless --seed -1",
      "--headless --seed 18446744073709551616",
      "--headless --seed " + tooManyDigits,
      "--headless --level 0x10",
      "--headless --level +3",
      "--headless --level 1000001",
      "--headless --levels 1-99999999999",
      "--headless --levels 1-10001",
      "--headless --levels 3-2",
      "--screenshot x.png --at inf",
      "--size 99999999999x540",
  };
  for (const std::string& arguments : cases) {
    const Result result = RunThrong(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments.substr(0, 80) << ": " << result.output.substr(0, 300);
    EXPECT_EQ(LineCount(result.output), 1u) << arguments.substr(0, 80) << ": " << result.output.substr(0, 300);
    // Echoing the 100000-digit seed whole would break this bound.
    EXPECT_LT(result.output.size(), 400u) << arguments.substr(0, 80);
  }
}

TEST(CommandLineBounds, ValuesAtTheDocumentedMaximaAreAccepted) {
  const test_support::TempDir dir("maxima");
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so parsing it through a signed 64-bit
  // type would fail here.
  const Result result =
      RunThrong("--headless --frames 3 --seed 18446744073709551615 --level 1000000 --data-dir " + dir.path().string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("ran 3 frames"), std::string::npos) << result.output;
}

TEST(CommandLineBounds, AnUnwritableReportIsFoundBeforeTheRun) {
  const test_support::TempDir dir("report");
  // One path lies in a folder that should not exist; the other is itself a folder, which cannot be
  // opened as a file to write.
  for (const std::string& report : {std::string("/no/such/folder/r.json"), dir.path().string()}) {
    const Result result =
        RunThrong("--headless --until-end --data-dir " + dir.path().string() + " --report " + report);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(LineCount(result.output), 1u) << result.output;
    EXPECT_NE(result.output.find("--report"), std::string::npos) << result.output;
    // A finished run prints a line such as "ran 3 frames", so finding that text means the path was
    // checked too late.
    EXPECT_EQ(result.output.find("ran "), std::string::npos) << "the level was played first: " << result.output;
  }
}

TEST(CommandLineBounds, AnUnusableDataFolderIsOneLineAndExitTwo) {
  const test_support::TempDir dir("datafile");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program is pointed at it.
  std::ofstream(dir / "plain-file") << "x";
  // Both the frame-limited run and the level-range run must refuse the folder.
  for (const std::string& arguments : {"--headless --frames 2 --data-dir " + (dir / "plain-file").string(),
                                       "--headless --levels 1-1 --data-dir " + (dir / "plain-file").string()}) {
    const Result result = RunThrong(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments << ": " << result.output;
    EXPECT_EQ(LineCount(result.output), 1u) << arguments << ": " << result.output;
    EXPECT_NE(result.output.find("data folder"), std::string::npos) << result.output;
  }
}
