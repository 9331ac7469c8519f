// The dialogs in runs of the real binary: a pointer script opens the settings, switches the
// sound off and leaves with the back key (the shop button behind is free again, and the switch
// is stored); the built-in player accepts a showing policy before it plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ThrongProcess.h"
#include "audio/AudioMananger.h"
#include "flow/GameMananger.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "support/TempDir.h"

namespace {

using throng::test::ReadText;
using throng::test::Result;
using throng::test::RunThrong;

void WriteFile(const std::filesystem::path& file, const char* text) {
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs(text, f);
  std::fclose(f);
}

// Read with a store of its own: PlayerPrefs::Open would claim the folder for this test process,
// and the game started next would play as a guest.
int StoredInt(const std::filesystem::path& dataDir, std::string_view key) {
  const engine::PrefStore store(dataDir / engine::PlayerPrefs::kFileName, engine::PrefStore::Access::Guest);
  return store.GetInt(key, -1);
}

TEST(DialogsRun, AScriptSwitchesTheSoundOffInTheSettingsAndLeavesWithTheBackKey) {
  const test_support::TempDir dir("settings");
  const auto script = dir / "settings.jsonl";
  const auto report = dir / "report.json";
  WriteFile(script,
            "{\"time\": 1.0, \"tap\": \"mBtnSetting\"}\n"
            "{\"time\": 1.5, \"tap\": \"btnAudio\"}\n"
            "{\"time\": 2.0, \"key\": \"Escape\"}\n"
            "{\"time\": 3.0, \"tap\": \"mBtnShop\"}\n");
  const std::string data = (dir / "data").string();
  // The policy of a first launch is already accepted in this folder.
  throng::test::StorePolicyAccepted(data);
  // The script's clock starts once the level takes input, after the loading screens.
  const Result run = RunThrong("--headless --seconds 6 --data-dir " + data + " --input " + script.string() +
                               " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json json = nlohmann::json::parse(ReadText(report), nullptr, false);
  ASSERT_TRUE(json.is_object()) << ReadText(report);
  EXPECT_EQ(json.at("screens"), nlohmann::json::parse(R"(["Loading", "PopUpLoading", "PopupSetting", "PopupShop"])"))
      << "the back key closed the settings, so the shop button could be pressed";
  EXPECT_EQ(StoredInt(data, AudioMananger::Key_Sound), 0);

  // Without the back key the settings still cover the shop button: the tap finds nothing.
  WriteFile(script,
            "{\"time\": 1.0, \"tap\": \"mBtnSetting\"}\n"
            "{\"time\": 3.0, \"tap\": \"mBtnShop\"}\n");
  const Result covered = RunThrong("--headless --seconds 6 --data-dir " + data + " --input " + script.string());
  EXPECT_EQ(covered.exitCode, 1) << covered.output;
}

TEST(DialogsRun, TheBuiltInPlayerAcceptsTheShowingPolicyAndThenPlaysTheLevel) {
  const test_support::TempDir dir("policy");
  const auto report = dir / "report.json";
  const std::string data = (dir / "data").string();
  const Result run = RunThrong("--headless --bot --level 1 --screen policy --until-end --data-dir " + data +
                               " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json json = nlohmann::json::parse(ReadText(report), nullptr, false);
  ASSERT_TRUE(json.is_object()) << ReadText(report);
  // The first scene's loading screen, the stored level loaded behind the loading popup, then the
  // consent of a first launch.
  const nlohmann::json screens = json.at("screens");
  ASSERT_GE(screens.size(), 3u) << screens;
  EXPECT_EQ(nlohmann::json(std::vector<nlohmann::json>(screens.begin(), screens.begin() + 3)),
            nlohmann::json::parse(R"(["Loading", "PopUpLoading", "PopupPolicy"])"))
      << screens;
  EXPECT_EQ(json.at("result"), "win");
  EXPECT_EQ(StoredInt(data, GameMananger::KEY_POLICY), 1);
}

}  // namespace
