// Runs the real throng binary the way a player or a script would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Result {
  int exitCode;
  std::string output;  // standard output and standard error together
};

Result RunThrong(const std::string& arguments) {
  const std::string command = std::string(THRONG_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("throng-exe-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

TEST(Executable, VersionAndHelpExitZero) {
  const Result version = RunThrong("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("throng ", 0), 0u) << version.output;
  EXPECT_EQ(RunThrong("--help").exitCode, 0);
}

TEST(Executable, BadOptionsGiveOneLineAndExitTwo) {
  for (const char* arguments : {"--no-such-flag", "--frames", "--frames abc", "--seconds -1", "--frames 5 --seconds 2",
                                "--input /no/such/file.jsonl"}) {
    const Result result = RunThrong(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << arguments << ": " << result.output;
  }
}

TEST(Executable, HeadlessRunLeavesAHealthyPreferenceDatabase) {
  const auto dir = FreshDir("prefs");
  const Result result = RunThrong("--headless --frames 300 --data-dir " + dir.string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("ran 300 frames"), std::string::npos) << result.output;
  const auto file = dir / "prefs.sqlite";
  ASSERT_TRUE(std::filesystem::exists(file));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

TEST(Executable, BadInputScriptIsReportedWithItsLine) {
  const auto dir = FreshDir("script");
  std::filesystem::create_directories(dir);
  const auto script = dir / "bad.jsonl";
  FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("{\"frame\": 1, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.5}\n{\"frame\": 2}\n", f);
  std::fclose(f);
  const Result result = RunThrong("--headless --frames 10 --data-dir " + dir.string() + " --input " + script.string());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("bad.jsonl:2: needs \"pointer\" or \"key\""), std::string::npos) << result.output;
  std::filesystem::remove_all(dir);
}
