// The whole-game player through the real binary, headless, from a fresh data folder: twelve
// levels with the built-in player steering (every screen on the way answered by taps, the
// economy growing), a second run on the same folder going on from there without the policy, and
// a run nobody steers, which loses and retries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ThrongProcess.h"
#include "platform/core/ContentPath.h"
#include "support/TempDir.h"

namespace {

using throng::test::ReadText;
using throng::test::RunThrong;

nlohmann::json Play(const std::filesystem::path& dir, const std::string& arguments, std::string& output,
                    const std::string& environment = "") {
  std::filesystem::create_directories(dir);
  const auto report = dir / "play.json";
  const throng::test::Result run = RunThrong(
      "--headless " + arguments + " --data-dir " + (dir / "data").string() + " --report " + report.string(), environment);
  output = run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return nlohmann::json::parse(ReadText(report), nullptr, false);
}

int Count(const nlohmann::json& screens, const std::string& name) {
  return static_cast<int>(std::count(screens.begin(), screens.end(), name));
}

// How many times `counted` shows before the first showing of `marker`; -1 when `marker` never shows.
int CountBefore(const nlohmann::json& screens, const std::string& counted, const std::string& marker) {
  int count = 0;
  for (const auto& screen : screens) {
    if (screen == marker) return count;
    count += screen == counted;
  }
  return -1;
}

TEST(PlayTest, TwelveLevelsFromLaunchThroughEveryScreenThenOnFromThere) {
  const test_support::TempDir dir("play12");
  std::string output;
  const nlohmann::json run = Play(dir.path(), "--bot --play 12", output);
  ASSERT_TRUE(run.is_object()) << output;

  const nlohmann::json& levels = run["levels"];
  ASSERT_EQ(levels.size(), 12u) << output;
  int expected = 1;
  for (const auto& level : levels) {
    EXPECT_EQ(level["level"], expected) << output;
    if (level["result"] == "win") ++expected;  // a lost level is played again
    EXPECT_GE(level["coins_after"].get<int>(), 0);
  }
  EXPECT_EQ(run["wins"], 12) << output;
  EXPECT_EQ(run["stored_level"], 13);
  EXPECT_GT(levels.back()["coins_after"].get<int>(), levels.front()["coins_before"].get<int>()) << "coins rise";
  EXPECT_GT(run["upgrades"]["income"].get<int>(), 1) << "an income step was bought";
  EXPECT_GE(run["skins_owned"].size(), 1u) << "a skin was bought";

  const nlohmann::json& screens = run["screens"];
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screens[0], "Loading");
  EXPECT_EQ(Count(screens, "PopupPolicy"), 1) << screens.dump();
  EXPECT_EQ(Count(screens, "PopupWinGame"), 12) << screens.dump();
  // The loading popup before the first level and before each later one: once before the first
  // win screen and once between each win screen and the next.
  EXPECT_EQ(Count(screens, "PopUpLoading"), 12) << screens.dump();
  int loadingsSinceWin = 0, wins = 0;
  for (const auto& screen : screens) {
    if (screen == "PopUpLoading") ++loadingsSinceWin;
    if (screen != "PopupWinGame") continue;
    EXPECT_EQ(loadingsSinceWin, 1) << "before win screen " << wins + 1 << ": " << screens.dump();
    loadingsSinceWin = 0;
    ++wins;
  }
  // After level 5 the gift box, after level 10 the skin trial (the counter starts odd).
  EXPECT_EQ(Count(screens, "PopupGift"), 1) << screens.dump();
  EXPECT_EQ(Count(screens, "PopupTrial"), 1) << screens.dump();
  // Levels 5 and 10 lead to the win screen through the gift box and the trial.
  EXPECT_EQ(CountBefore(screens, "PopupWinGame", "PopupGift"), 4) << screens.dump();
  EXPECT_EQ(CountBefore(screens, "PopupWinGame", "PopupTrial"), 9) << screens.dump();

  // Again on the same folder: on from level 13, no policy this time.
  const nlohmann::json again = Play(dir.path(), "--bot --play 3", output);
  ASSERT_TRUE(again.is_object()) << output;
  ASSERT_FALSE(again["levels"].empty());
  EXPECT_EQ(again["levels"][0]["level"], 13) << output;
  EXPECT_EQ(again["levels"][0]["coins_before"], run["coins"]);
  EXPECT_EQ(Count(again["screens"], "PopupPolicy"), 0) << again["screens"].dump();
}

TEST(PlayTest, NobodySteeringLosesRetriesAndStaysOnTheLevel) {
  const test_support::TempDir dir("play-straight");
  std::string output;
  const nlohmann::json run = Play(dir.path(), "--play 3", output);
  ASSERT_TRUE(run.is_object()) << output;
  ASSERT_EQ(run["levels"].size(), 3u) << output;
  for (const auto& level : run["levels"]) {
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "lose");
  }
  EXPECT_EQ(Count(run["screens"], "PopupGameOver"), 3) << run["screens"].dump();
  EXPECT_EQ(run["stored_level"], 1);
  EXPECT_NE(output.find("played 3 levels (0 won, 3 lost)"), std::string::npos) << output;
}

// A level file that cannot be read. Lv2 after level 1 is won: the load gives one line naming the
// file, and the level that was won is loaded again behind the loading popup, so the player is at
// its home screen and plays on from there. Lv1 at launch: the first scene loads the next level
// scene instead, and the level manager's load of the stored level 1 (Lv1 again) gives a second
// line and stays there.
TEST(PlayTest, AnUnreadableLevelFileIsNamedAndThePlayerGoesOnFromAHomeScreen) {
  struct Case {
    const char* file;
    size_t lines;
  };
  for (const Case& c : {Case{"Lv2.json", 1}, Case{"Lv1.json", 2}}) {
    const test_support::TempDir dir(std::string("play-broken-") + c.file);
    const auto content = dir / "content";
    std::filesystem::copy(engine::ContentDir(), content, std::filesystem::copy_options::recursive);
    const auto file = content / "levels" / c.file;
    std::FILE* broken = std::fopen(file.c_str(), "w");
    std::fputs("{\"objects\": [{\"kind\": ", broken);
    std::fclose(broken);
    std::string output;
    const nlohmann::json run = Play(dir.path(), "--bot --play 2", output, "THRONG_CONTENT_DIR=" + content.string());
    ASSERT_TRUE(run.is_object()) << c.file << ": " << output;
    size_t lines = 0;
    for (size_t at = output.find("couldn't be loaded"); at != std::string::npos; at = output.find("couldn't be loaded", at + 1))
      ++lines;
    EXPECT_EQ(lines, c.lines) << c.file << ": " << output;
    EXPECT_NE(output.find("couldn't be loaded: " + file.string() + ": not valid JSON"), std::string::npos) << output;
    ASSERT_EQ(run["levels"].size(), 2u) << c.file << ": " << output;
    EXPECT_EQ(run["levels"][0]["result"], "win") << c.file;
    EXPECT_EQ(run["levels"][1]["level"], 2) << c.file;
    EXPECT_EQ(run["levels"][1]["result"], "win") << c.file << ": played from a home screen";
    EXPECT_EQ(run["stored_level"], 3) << c.file;
  }
}

}  // namespace
