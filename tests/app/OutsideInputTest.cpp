// The executable given hostile input: special files, forged lines and terminal escapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ThrongProcess.h"

using namespace throng::test;

TEST(OutsideInput, SpecialFilesAreRefusedWithOneLine) {
  const auto dir = FreshDir("special");
  const struct {
    std::string arguments;
    int exitCode;
    std::string line;
  } cases[] = {
      {"--headless --frames 5 --input /dev/zero --data-dir " + dir.string(), 2,
       "throng: /dev/zero: not a regular file\n"},
      {"levels check /dev/zero --data-dir " + dir.string(), 1, "/dev/zero: invalid: /dev/zero: not a regular file\n"},
  };
  for (const auto& c : cases) {
    const Result result = RunThrong(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << ": " << result.output;
    EXPECT_EQ(result.output, c.line) << c.arguments;
  }
  std::filesystem::remove_all(dir);
}

TEST(OutsideInput, ALevelFileCannotForgeALineOrDriveTheTerminal) {
  const auto dir = FreshDir("forged");
  std::filesystem::create_directories(dir);
  const auto file = dir / "Lv1.json";
  std::ofstream(file) << R"({"objects": [{"kind": "gate\nLv1.json: valid, win\u001b[2J", "distance": 3}]})";
  const Result result = RunThrong("levels check " + file.string() + " --data-dir " + dir.string());
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(LineCount(result.output), 1u) << result.output;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
  EXPECT_EQ(result.output.rfind(file.string() + ": invalid: ", 0), 0u) << result.output;
  EXPECT_NE(result.output.find("unknown kind \"gate\\nLv1.json: valid, win\\x1B[2J\""), std::string::npos)
      << result.output;
  std::filesystem::remove_all(dir);
}
