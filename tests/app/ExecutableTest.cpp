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

#include <nlohmann/json.hpp>

#include "platform/core/ContentPath.h"
#include "platform/render/Image.h"

#include "app/ThrongProcess.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace throng::test;

TEST(Executable, VersionAndHelpExitZero) {
  const Result version = RunThrong("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("throng ", 0), 0u) << version.output;
  EXPECT_EQ(RunThrong("--help").exitCode, 0);
}

TEST(Executable, BadOptionsGiveOneLineAndExitTwo) {
  for (const char* arguments : {"--no-such-flag", "--frames", "--frames abc", "--seconds -1", "--frames 5 --seconds 2",
                                "--input /no/such/file.jsonl", "--headless --screenshot shot.png",
                                "--log-level loud"}) {
    const Result result = RunThrong(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << arguments << ": " << result.output;
  }
}

TEST(Executable, HeadlessRunLeavesAHealthyPreferenceDatabase) {
  const test_support::TempDir dir("prefs");
  const Result result = RunThrong("--headless --frames 300 --data-dir " + dir.path().string());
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
}

// Writes `text` to a new file in `dir` and returns its path.
static std::filesystem::path WriteFile(const test_support::TempDir& dir, const std::string& name, const std::string& text) {
  const auto path = dir / name;
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return path;
}

TEST(Executable, BadInputScriptIsReportedWithItsLine) {
  const test_support::TempDir dir("script");
  const auto script =
      WriteFile(dir, "bad.jsonl", "{\"frame\": 1, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.5}\n{\"frame\": 2}\n");
  const Result result =
      RunThrong("--headless --frames 10 --data-dir " + dir.path().string() + " --input " + script.string());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("bad.jsonl:2: needs \"pointer\", \"key\" or \"tap\""), std::string::npos) << result.output;
}

// The game's own start-up, not a test's set-up, makes the long-lived services: each one leaves
// what it stores when it is created in the player's data.
TEST(Executable, TheGamesStartUpCreatesItsLongLivedServices) {
  const test_support::TempDir dir("services");
  // Past the first scene's loading screen, which the level manager comes after.
  const Result result = RunThrong("--headless --frames 120 --data-dir " + dir.path().string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  engine::PlayerPrefs::Open(dir.path());
  struct Service {
    const char* name;
    const char* key;  // stored by the service when it is created
    int value;
  };
  for (const Service& service : {Service{"AudioMananger", "KeySound", 1}, Service{"GameMananger", "KEY_Reward_In_Come", 1}})
    EXPECT_EQ(engine::PlayerPrefs::GetInt(service.key, -1), service.value) << service.name;
  engine::PlayerPrefs::Close();
}

TEST(Executable, WithoutADisplayTheGameSaysSoAndPlaysHeadlessByItself) {
  const test_support::TempDir dir("nodisplay");
  const auto report = dir / "r.json";
  const Result result = RunThrong("--seconds 30 --data-dir " + dir.path().string() + " --report " + report.string(),
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("running headless instead"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("ran 1800 frames headless"), std::string::npos) << result.output;
  // The built-in player started the level: the crowd has grown through its first gates.
  const auto json = nlohmann::json::parse(ReadText(report), nullptr, false);
  EXPECT_GT(json.value("members_max", 0), json.value("members_start", 0)) << result.output;
}

TEST(Executable, APressInTheFirstFramesStartsTheLevel) {
  const test_support::TempDir dir("earlypress");
  const auto report = dir / "r.json";
  StorePolicyAccepted(dir.path());  // no consent dialog over the level
  for (int frame : {0, 1, 2}) {
    const auto script = WriteFile(dir, "press.jsonl",
                                  "{\"frame\": " + std::to_string(frame) +
                                      ", \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.3}\n"
                                      "{\"frame\": 30, \"pointer\": \"move\", \"x\": 0.5, \"y\": 0.4}\n");
    const Result result = RunThrong("--headless --until-end --seconds 120 --input " + script.string() + " --data-dir " +
                                    dir.path().string() + " --report " + report.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A started level runs to its end (a crowd nobody steers loses level 1 at its first traps).
    const auto json = nlohmann::json::parse(ReadText(report), nullptr, false);
    EXPECT_NE(json.value("result", "running"), "running") << "press at frame " << frame;
  }
}

TEST(Executable, ThePlayerSeesOnlyWarningsAndTheLogFileGetsEveryLine) {
  const test_support::TempDir dir("log");
  const std::string run = "--headless --bot --level 1 --until-end --data-dir " + dir.path().string();
  const Result quiet = RunThrong(run);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  // Every line on the terminal is the game's own summary.
  for (size_t start = 0, end; start < quiet.output.size(); start = end + 1) {
    end = quiet.output.find('\n', start);
    if (end == std::string::npos) end = quiet.output.size();
    const std::string line = quiet.output.substr(start, end - start);
    if (!line.empty()) {
      EXPECT_EQ(line.rfind("throng: ", 0), 0u) << line;
    }
  }
  const std::string log = ReadText(dir / "throng.log");
  EXPECT_NE(log.find("Add Diamond"), std::string::npos) << log;

  const Result chatty = RunThrong(run + " --log-level debug");
  ASSERT_EQ(chatty.exitCode, 0) << chatty.output;
  EXPECT_NE(chatty.output.find("Add Diamond"), std::string::npos) << chatty.output;
}

TEST(Executable, LevelRangeWritesOneCombinedReport) {
  const test_support::TempDir dir("levels");
  const auto report = dir / "levels.json";
  const Result result =
      RunThrong("--headless --bot --levels 4-5 --data-dir " + dir.path().string() + " --report " + report.string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string text = ReadText(report);
  ASSERT_FALSE(text.empty()) << "no report at " << report;
  const auto json = nlohmann::json::parse(text);
  ASSERT_EQ(json.at("levels").size(), 2u) << text;
  int wins = 0, losses = 0;
  for (int i = 0; i < 2; ++i) {
    const auto& level = json["levels"][i];
    EXPECT_EQ(level.at("level"), 4 + i);
    EXPECT_EQ(level.at("scene"), "Lv" + std::to_string(4 + i));
    EXPECT_GE(level.at("members_max").get<int>(), level.at("members_end").get<int>());
    wins += level["result"] == "win";
    losses += level["result"] == "lose";
  }
  EXPECT_EQ(json.at("wins"), wins);
  EXPECT_EQ(json.at("losses"), losses);
  // Not a terminal: no progress bar, but the summary table.
  EXPECT_EQ(result.output.find('\r'), std::string::npos);
  EXPECT_NE(result.output.find("of 2 levels"), std::string::npos) << result.output;
}

// A scripted player taps the screens by widget name (first launch: the policy's accept button
// first); the report lists the screens shown and the player's progress, and a tap of a widget
// that is not there ends the run with its name.
TEST(Executable, ScriptTapsWidgetsByNameAndTheReportListsTheScreens) {
  const test_support::TempDir dir("taps");
  const auto script = WriteFile(dir, "taps.jsonl",
                                "{\"time\": 0.5, \"tap\": \"btnAccept\"}\n"
                                "{\"time\": 1.0, \"tap\": \"mBtnShop\"}\n"
                                "{\"time\": 2.0, \"tap\": \"Close\"}\n"
                                "{\"time\": 3.0, \"tap\": \"mBtnInCome\"}\n"
                                "{\"time\": 4.0, \"tap\": \"btnCancel\"}\n");
  const auto report = dir / "report.json";
  const Result run = RunThrong("--headless --seconds 7 --data-dir " + (dir / "data").string() + " --input " +
                               script.string() + " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json json = nlohmann::json::parse(ReadText(report), nullptr, false);
  ASSERT_TRUE(json.is_object()) << ReadText(report);
  EXPECT_EQ(json.at("screens"), nlohmann::json::parse(R"(["Loading", "PopUpLoading", "PopupPolicy", "PopupShop", "PopUpAdsReward"])"))
      << "the income step costs more than a fresh balance: the free-coins offer opens";
  EXPECT_EQ(json.at("coins"), 0);
  EXPECT_EQ(json.at("upgrades"), nlohmann::json::parse(R"({"income": 1, "runner": 1})"));
  EXPECT_EQ(json.at("skin"), -1);

  WriteFile(dir, "taps.jsonl", "{\"time\": 1.0, \"tap\": \"NoSuchWidget\"}\n");
  const Result missing = RunThrong("--headless --seconds 3 --data-dir " + (dir / "data").string() + " --input " +
                                   script.string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("tap \"NoSuchWidget\": no visible, interactable widget"), std::string::npos)
      << missing.output;
}

// The script's clock starts after the loading screens: an entry due after the run's end is never
// played, and the run says so instead of ending as if the script had run through.
TEST(Executable, ScriptEntriesDueAfterTheRunEndsAreCountedInAWarning) {
  const test_support::TempDir dir("late");
  const auto script = WriteFile(dir, "late.jsonl",
                                "{\"time\": 0.5, \"tap\": \"btnAccept\"}\n"
                                "{\"time\": 3.5, \"tap\": \"mBtnShop\"}\n"
                                "{\"time\": 3.6, \"key\": \"Escape\"}\n");
  // Each run a first launch, in a data folder of its own.
  const Result late = RunThrong("--headless --seconds 4 --data-dir " + (dir / "short").string() + " --input " +
                                script.string());
  EXPECT_EQ(late.exitCode, 0) << late.output;
  EXPECT_NE(late.output.find("warning: 2 input script entries were never played"), std::string::npos) << late.output;
  const Result whole = RunThrong("--headless --seconds 6 --data-dir " + (dir / "long").string() + " --input " +
                                 script.string());
  EXPECT_EQ(whole.exitCode, 0) << whole.output;
  EXPECT_EQ(whole.output.find("never played"), std::string::npos) << whole.output;
}

TEST(Executable, LevelRangeNeedsHeadlessAndAnOrderedRange) {
  for (const char* arguments : {"--levels 4-5", "--headless --levels 5-4", "--headless --levels 0-2",
                                "--headless --levels x", "--headless --levels 4-5 --level 3"}) {
    const Result result = RunThrong(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments << ": " << result.output;
  }
}

TEST(Executable, LevelsCheckNamesABrokenFileAndFails) {
  const test_support::TempDir dir("check");
  const auto broken = WriteFile(dir, "Broken.json", "{\"objects\": [{\"kind\": \"no-such-kind\", \"distance\": 3}]}\n");
  const Result result = RunThrong("levels check " + broken.string() + " --data-dir " + dir.path().string());
  EXPECT_EQ(result.exitCode, 1) << result.output;
  size_t lines = 0, namingLines = 0;
  for (size_t start = 0, end; start < result.output.size(); start = end + 1) {
    end = result.output.find('\n', start);
    if (end == std::string::npos) end = result.output.size();
    const std::string line = result.output.substr(start, end - start);
    ++lines;
    if (line.rfind(broken.string() + ": invalid", 0) == 0) ++namingLines;
  }
  EXPECT_EQ(lines, 1u) << result.output;
  EXPECT_EQ(namingLines, 1u) << result.output;
}

TEST(Executable, TheBuiltInPlayerDoesBetterThanNobodySteering) {
  // Level 4 is lost by a crowd running straight; the built-in player steers through its gates
  // and round its traps with the pointer alone.
  auto membersAtEnd = [](const std::string& extra, const std::string& name) {
    const test_support::TempDir dir(name);
    const auto report = dir / "r.json";
    const Result result =
        RunThrong("--headless --levels 4-4 " + extra + " --data-dir " + dir.path().string() + " --report " + report.string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string text = ReadText(report);
    return nlohmann::json::parse(text, nullptr, false).value("levels", nlohmann::json::array()).at(0).value("members_end", -1);
  };
  const int steered = membersAtEnd("--bot", "bot");
  const int straight = membersAtEnd("", "straight");
  EXPECT_GT(steered, straight);
}

// The shipped levels are won by choosing well: the built-in player wins every one of them and
// a crowd that nobody steers loses each; every line carries the margin at the final boss. Checked
// in groups of ten levels, so each group's run stays short also under the sanitizers.
class ShippedLevels : public testing::TestWithParam<int> {};

TEST_P(ShippedLevels, PassTheLevelsCheck) {
  const int first = GetParam(), last = std::min(first + 9, 57);
  std::string files;
  for (int level = first; level <= last; ++level) {
    std::string name = "Lv";
    name += std::to_string(level);
    name += ".json";
    files += ' ';
    files += (engine::ContentPath("levels") / name).string();
  }
  const test_support::TempDir dir("shipped" + std::to_string(first));
  const Result check = RunThrong("levels check" + files + " --data-dir " + dir.path().string());
  EXPECT_EQ(check.exitCode, 0) << check.output;
  int passed = 0;
  for (size_t start = 0, end; start < check.output.size(); start = end + 1) {
    end = check.output.find('\n', start);
    if (end == std::string::npos) end = check.output.size();
    const std::string line = check.output.substr(start, end - start);
    if (line.find(": valid, win, ") != std::string::npos && line.find(", margin ") != std::string::npos &&
        line.find("straight: lose") != std::string::npos && line.find("FAILED") == std::string::npos)
      ++passed;
  }
  EXPECT_EQ(passed, last - first + 1) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Groups, ShippedLevels, testing::Values(1, 11, 21, 31, 41, 51),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Lv" + std::to_string(info.param) + "on";
                         });

TEST(Executable, AtMostSixShippedLevelsAreWonRunningStraight) {
  const test_support::TempDir dir("straight");
  const auto report = dir / "straight.json";
  const Result straight =
      RunThrong("--headless --levels 1-57 --data-dir " + dir.path().string() + " --report " + report.string());
  ASSERT_EQ(straight.exitCode, 0) << straight.output;
  const auto json = nlohmann::json::parse(ReadText(report), nullptr, false);
  ASSERT_TRUE(json.is_object()) << straight.output;
  EXPECT_EQ(json.value("levels", nlohmann::json::array()).size(), 57u);
  EXPECT_LE(json.value("wins", 99), 6) << straight.output;
  // A lost level leaves nobody alive, at the final boss too.
  for (const auto& level : json.value("levels", nlohmann::json::array()))
    if (level.value("result", "") == "lose") {
      EXPECT_EQ(level.value("members_end", -1), 0) << level.dump();
    }
}

// A level fails the check when nobody needs to steer to win it, or when it takes longer than
// 90 s of game time; the line says why.
TEST(Executable, LevelsCheckFailsALevelWonStraightOrTooLong) {
  struct Case {
    const char* name;
    const char* level;
    const char* reason;
  };
  const Case cases[] = {
      {"straight", R"({"objects": [{"kind": "finalBoss", "distance": 150, "health": 0}]})", "won by running straight"},
      {"long", R"({"crowd": {"forwardSpeed": 1.8}, "objects": [{"kind": "finalBoss", "distance": 170, "health": 0}]})",
       "longer than 90 s of game time"},
  };
  for (const Case& c : cases) {
    const test_support::TempDir dir(std::string("check-") + c.name);
    const auto file = WriteFile(dir, "Lv1.json", c.level);
    const Result result = RunThrong("levels check " + file.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.output;
    EXPECT_NE(result.output.find(file.string() + ": valid, win, "), std::string::npos) << c.name << ": " << result.output;
    const size_t failed = result.output.find("; FAILED: ");
    ASSERT_NE(failed, std::string::npos) << c.name << ": " << result.output;
    EXPECT_NE(result.output.find(c.reason, failed), std::string::npos) << c.name << ": " << result.output;
  }
}


namespace {

// Pixels of exactly `colour` in the PNG at `path`; -1 when it cannot be read.
int PixelsOf(const std::filesystem::path& path, glm::u8vec4 colour, int* width = nullptr, int* height = nullptr) {
  engine::Image image;
  std::string error;
  if (!engine::ReadImageFile(path.string(), image, error)) return -1;
  if (width) *width = image.width;
  if (height) *height = image.height;
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += image.At(x, y) == colour;
  return count;
}

// A copy of the content folder with only the first two levels, named by THRONG_CONTENT_DIR
// while it lives.
class TwoLevelContent {
 public:
  explicit TwoLevelContent(const std::filesystem::path& dir) : dir_(dir) {
    std::filesystem::copy(engine::ContentPath(""), dir_, std::filesystem::copy_options::recursive);
    for (int level = 3; level <= 57; ++level) std::filesystem::remove(dir_ / "levels" / ("Lv" + std::to_string(level) + ".json"));
    setenv("THRONG_CONTENT_DIR", dir_.c_str(), 1);
  }
  ~TwoLevelContent() { unsetenv("THRONG_CONTENT_DIR"); }

 private:
  std::filesystem::path dir_;
};

}  // namespace

// The chart plays every level, prints a line of figures for each and draws the bars of the
// members brought to the final boss and its health.
TEST(Executable, LevelsChartPlaysEveryLevelAndDrawsItsFigures) {
  const test_support::TempDir dir("chart");
  const TwoLevelContent content(dir / "content");
  const auto picture = dir / "chart.png";
  const Result result = RunThrong("levels chart --out " + picture.string() + " --data-dir " + (dir / "data").string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  int rows = 0;
  for (const char* start : {"\n1      win", "\n2      win"}) rows += result.output.find(start) != std::string::npos;
  EXPECT_EQ(rows, 2) << result.output;
  int width = 0, height = 0;
  EXPECT_GT(PixelsOf(picture, {0, 115, 179, 255}, &width, &height), 500) << "no member bars";
  EXPECT_GT(PixelsOf(picture, {214, 94, 0, 255}), 100) << "no health marks";
  EXPECT_EQ(width, 1800);
  EXPECT_EQ(height, 1480);
}

// The preview draws a level's gates in their colours and says which names are not levels.
TEST(Executable, LevelsPreviewDrawsALevelAndRefusesNonLevels) {
  const test_support::TempDir dir("preview");
  const auto picture = dir / "map.png";
  const Result drawn = RunThrong("levels preview Lv1 --out " + picture.string() + " --data-dir " + (dir / "data").string());
  ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_GT(PixelsOf(picture, {0, 158, 115, 255}), 200) << "no gates that add";
  EXPECT_GT(PixelsOf(picture, {214, 94, 0, 255}), 20) << "no gate that takes";
  for (const char* name : {"nonsense", "Lv9999"}) {
    const Result refused = RunThrong(std::string("levels preview ") + name + " --out " + picture.string());
    EXPECT_EQ(refused.exitCode, 1) << name << ": " << refused.output;
    EXPECT_NE(refused.output.find("throng: "), std::string::npos) << name << ": " << refused.output;
  }
}
