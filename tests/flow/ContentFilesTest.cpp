// The editor data shipped in content/ and the checks that guard it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "flow/GameMananger.h"
#include "flow/GameManangerSetup.h"
#include "flow/content/GameplayColors.h"
#include "flow/content/ItemLevelContent.h"
#include "flow/content/TimeRewardsContent.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/skins/DataShopSkin.h"
#include "support/WorldFixture.h"

namespace {

// Checks content files at three levels: the shipped data itself, the loaders' error lines for
// broken files, and the game manager that reads a whole content folder. A loader returns a value
// on success, or nothing together with a message in the caller's error string. The shipped files
// are read from the source tree, while the manager tests work on a temporary copy that they can
// damage. That copy is chosen through an environment variable, which has to be set before the
// manager is created.
std::filesystem::path Shipped(const char* relative) {
  return std::filesystem::path(THRONG_SOURCE_DIR) / "content" / relative;
}

TEST(ShippedContent, TimeRewardsHoldElevenSensibleDays) {
  std::string error;
  const auto content = LoadTimeRewards(Shipped("rewards/time_rewards.json"), error);
  ASSERT_TRUE(content) << error;
  // This stops the test on a wrong size, so the fixed index 1 further down stays in range.
  ASSERT_EQ(content->timeRewards.size(), kTimeRewardTemplateCount);
  int skinRewards = 0;
  for (size_t d = 0; d < content->timeRewards.size(); ++d) {
    const TimeReward& day = content->timeRewards[d];
    // Days count from 0 and equal their position in the list.
    EXPECT_EQ(day.day, static_cast<int>(d)) << "entry " << d;
    EXPECT_EQ(day.time, 0.0f);
    EXPECT_EQ(day.indexReward, 0);
    for (int reward : {day.reward1, day.reward2, day.reward3}) {
      // A reward of -1 stands for a skin; other values are amounts and must lie from 100 to 500.
      if (reward == -1) ++skinRewards;
      else EXPECT_TRUE(reward >= 100 && reward <= 500) << "entry " << d << " reward " << reward;
    }
  }
  EXPECT_GE(skinRewards, 2);
  // Day 1's skin reward is the one that grants skin 6.
  const TimeReward& dayOne = content->timeRewards[1];
  EXPECT_TRUE(dayOne.reward1 == -1 || dayOne.reward2 == -1 || dayOne.reward3 == -1);
}

TEST(ShippedContent, UpgradeTablesRiseStepByStep) {
  std::string error;
  const auto table = LoadItemLevel(Shipped("upgrades/item_level.json"), error);
  ASSERT_TRUE(table) << error;
  ASSERT_FALSE(table->rewardIncomes.empty());
  ASSERT_FALSE(table->rewardRunner.empty());
  // Starting from 0 makes the first row prove that its bonus, and its cost if it has one, is
  // positive.
  float lastBonus = 0.0f, lastIncomeCost = 0.0f;
  int videoSteps = 0;
  for (const RewardIncome& row : table->rewardIncomes) {
    EXPECT_GT(row.bonus, lastBonus) << "income level " << row.level;
    lastBonus = row.bonus;
    // A cost of -1 marks a video step without a price. It leaves the last cost alone, so in 10,
    // -1, 20 the 20 is compared with 10.
    if (row.cost == -1.0f) {
      ++videoSteps;
    } else {
      EXPECT_GT(row.cost, lastIncomeCost) << "income level " << row.level;
      lastIncomeCost = row.cost;
    }
  }
  int lastAmount = 0, lastRunnerCost = 0;
  for (const RewardRunner& row : table->rewardRunner) {
    // Zero means no row has been read yet, so the first row may start at any amount; the last
    // check requires that it is at least 1.
    if (lastAmount != 0) {
      // The number of runners grows by exactly one per row, unlike the income bonus, which may
      // rise by any step.
      EXPECT_EQ(row.amountRunner, lastAmount + 1) << "runner level " << row.level;
    }
    lastAmount = row.amountRunner;
    if (row.cost == -1) {
      ++videoSteps;
    } else {
      EXPECT_GT(row.cost, lastRunnerCost) << "runner level " << row.level;
      lastRunnerCost = row.cost;
    }
  }
  // Video steps are counted over both tables together, so one table may hold them all.
  EXPECT_GE(videoSteps, 2);
  EXPECT_GE(table->rewardRunner.front().amountRunner, 1);
}

TEST(ShippedContent, SkinCatalogueHasNineOrMoreDistinctLooks) {
  std::string error;
  const auto catalogue = LoadDataShopSkin(Shipped("skins/skins.json"), error);
  ASSERT_TRUE(catalogue) << error;
  ASSERT_GE(catalogue->mItems.size(), 9u);  // enemy crowds wear skins 0..8
  std::set<std::string> accessories;
  for (size_t k = 0; k < catalogue->mItems.size(); ++k) {
    // A skin's name is its index written as text, so entry 3 must be called "3".
    EXPECT_EQ(catalogue->mItems[k].nameSkin, std::to_string(k));
    EXPECT_GT(catalogue->mItems[k].cost, 0);
    accessories.insert(catalogue->mItems[k].look.accessory);
  }
  // The set drops repeats, so equal sizes mean that no accessory appears twice.
  EXPECT_EQ(accessories.size(), catalogue->mItems.size()) << "each skin wears its own kind of accessory";
}

TEST(ShippedContent, GameplayColoursAreDistinctAndIncludeTheLevelDefault) {
  std::string error;
  const auto colors = LoadGameplayColors(Shipped("gameplay/colors.json"), error);
  ASSERT_TRUE(colors) << error;
  EXPECT_GE(colors->colorSelect.size(), 4u);
  const GameplayColor* blue = colors->Find("blue");
  ASSERT_NE(blue, nullptr);
  // Compared without tolerance, since recruiting needs exactly equal colours: a small change to
  // this value would turn a join into a fight.
  EXPECT_EQ(blue->color, glm::vec4(0.0f, 0.45f, 0.70f, 1.0f));
  // An unknown name answers null, so callers have to check the result before using it.
  EXPECT_EQ(colors->Find("magenta"), nullptr);
}

// Each broken file gives exactly one line that names the file and the field at fault.
TEST(ContentChecks, BrokenFilesNameFileAndField) {
  ::test_support::TempDir dir;
  using Loader = std::function<bool(const std::filesystem::path&, std::string&)>;
  // The loaders return different content types; reducing each to success or failure lets one table
  // of cases drive them all.
  const Loader rewards = [](const auto& file, std::string& error) { return LoadTimeRewards(file, error).has_value(); };
  const Loader upgrades = [](const auto& file, std::string& error) { return LoadItemLevel(file, error).has_value(); };
  const Loader skins = [](const auto& file, std::string& error) { return LoadDataShopSkin(file, error).has_value(); };
  const Loader colours = [](const auto& file, std::string& error) { return LoadGameplayColors(file, error).has_value(); };
  const std::string day = R"({"day":1,"reward1":100,"reward2":200,"reward3":-1,"time":0,"indexReward":0})";
  std::string elevenDays;
  // A comma goes before each entry but the first. The list meets the minimum of 11, so the case
  // without timeClamp fails on that field and not on the count. Cut 40 characters short, it serves
  // as the invalid JSON case.
  for (int i = 0; i < 11; ++i) elevenDays += (i ? "," : "") + day;
  std::string tenDaysAndABrokenOne;
  // Ten good entries fill indexes 0 to 9, so the broken one is reported as timeRewards.10. With 11
  // entries in all, the count check passes and the field check is reached.
  for (int i = 0; i < 10; ++i) tenDaysAndABrokenOne += day + ",";
  tenDaysAndABrokenOne += R"({"day":1,"reward1":100,"reward2":"lots","reward3":-1,"time":0,"indexReward":0})";

  const struct {
    const Loader* load;
    std::string text;
    // Matched as a part of the message, so a case may give just the field's path and leave the
    // wording after it open.
    std::string field;  // expected in the error line
  } cases[] = {
      {&rewards, R"({"timeClamp":5,"timeRewards":[)" + day + "]}", "timeRewards: must hold at least 11 entries (got 1)"},
      {&rewards, R"({"timeClamp":5,"timeRewards":[)" + tenDaysAndABrokenOne + "]}", "timeRewards.10.reward2: must be a whole number"},
      {&rewards, R"({"timeRewards":[)" + elevenDays + "]}", "timeClamp: is missing"},
      {&rewards, R"({"timeClamp":5,"timeRewards":[)" + elevenDays.substr(0, elevenDays.size() - 40) + "]}", "not valid JSON"},
      {&rewards, "[1, 2]", "the top level must be an object"},
      {&upgrades, R"({"rewardIncomes":[{"level":1,"bonus":5,"cost":10},{"level":3,"bonus":6,"cost":20}],"rewardRunner":[{"level":1,"cost":5,"amountRunner":1}]})",
       "rewardIncomes.1.level: must be 2"},
      {&upgrades, R"({"rewardIncomes":[{"level":1,"bonus":5,"cost":-2}],"rewardRunner":[{"level":1,"cost":5,"amountRunner":1}]})",
       "rewardIncomes.0.cost:"},
      {&upgrades, R"({"rewardIncomes":[{"level":1,"bonus":5,"cost":10}],"rewardRunner":[]})", "rewardRunner: must hold at least 1 entries"},
      {&upgrades, R"({"rewardIncomes":[{"level":1,"bonus":5,"cost":10}],"rewardRunner":[{"level":1,"cost":5,"amountRunner":0}]})",
       "rewardRunner.0.amountRunner:"},
      {&skins, R"({"mItems":[{"nameSkin":"0","cost":5,"look":{"color":[1,0,0],"accessory":"cap"}},{"nameSkin":"2","cost":5,"look":{"color":[1,0,0],"accessory":"bow"}}]})",
       "mItems.1.nameSkin: must be \"1\""},
      {&skins, R"({"mItems":[{"nameSkin":"0","cost":5,"look":{"color":[1,0,0],"accessory":"scarf"}}]})", "mItems.0.look.accessory: must be one of"},
      {&skins, R"({"mItems":[{"nameSkin":"0","cost":5,"look":{"color":"red","accessory":"cap"}}]})", "mItems.0.look.color:"},
      {&skins, R"({"mItems":[{"nameSkin":"0","cost":5,"look":{"color":[1,0,0],"accessory":"cap"}},{"nameSkin":"1","cost":5,"look":{"color":[1,0,0],"accessory":"cap"}}]})",
       "mItems.1.look: is the same look as skin 0"},
      {&colours, R"({"colorSelect":[{"name":"blue","color":[0,0,1]},{"name":"navy","color":[0,0,1]}]})", "colorSelect.1.color: is the same colour"},
      {&colours, R"({"colorSelect":[{"name":"blue","color":[0,0,2]}]})", "colorSelect.0.color:"},
      {&colours, R"({"colorSelect":[{"name":"blue","color":[0,0,1]}]})", "world.hurtingGate:"},
      {&colours, R"({"colorSelect":[{"name":"red","color":[0.8,0.1,0.2]}],"world":{"hurtingGate":[0.74,0.08,0.22],"ground":[0,1,0],"trackEdge":[0.5,0.5,0.5],"skyHorizon":[1,1,1],"skyZenith":[0,0,1]}})",
       "world.hurtingGate: is too close to the crowd colour \"red\""},
      {&colours, R"({"colorSelect":[{"name":"blue","color":[0,0,1]}],"world":{"hurtingGate":[1,0,0],"ground":[0,1,0],"trackEdge":[0.5,0.5,0.5],"skyZenith":[0,0,1]}})",
       "world.skyHorizon: is missing"},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::filesystem::path file = dir / ("case" + std::to_string(index++) + ".json");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the loader opens the file.
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE((*c.load)(file, error)) << c.text;
    // Searching backwards from position 0 can match just at the start, so this requires the line
    // to begin with the file's path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << "expected \"" << c.field << "\" in: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  // Nothing wrote this file, so the case covers a path that cannot be opened.
  EXPECT_FALSE(rewards(dir / "missing.json", error));
  EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

// The game's manager from the content folder: a broken file is one error line, the rest loads.
class ContentDirTest : public WorldFixture {
 protected:
  ContentDirTest() {
    // One of the tests breaks a file and expects an error line; switching stderr off keeps it out
    // of the test output, and the destructor switches it on again.
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(prefs_.path());
    for (const char* relative :
         {"rewards/time_rewards.json", "upgrades/item_level.json", "skins/skins.json", "gameplay/tuning.json"}) {
      // copy_file does not create folders, so the parent has to exist first.
      std::filesystem::create_directories((content_ / relative).parent_path());
      std::filesystem::copy_file(Shipped(relative), content_ / relative);
    }
    // The final 1 replaces a value already set in the environment, so a developer's own setting
    // cannot redirect these tests.
    setenv("THRONG_CONTENT_DIR", content_.path().c_str(), 1);
  }
  ~ContentDirTest() override {
    // The manager outlives the test that made it, so it is destroyed here while the preferences
    // are still open. The first test creates none, hence the check. Without this, the next test
    // would be handed the old manager with its old data.
    if (GameMananger::Ins) engine::Destroy(&GameMananger::Ins->gameObject());
    unsetenv("THRONG_CONTENT_DIR");
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }
  ::test_support::TempDir prefs_;
  ::test_support::TempDir content_;
};

TEST_F(ContentDirTest, ContentDirectoryCanBeMovedWithTheEnvironment) {
  EXPECT_EQ(engine::ContentPath("skins/skins.json"), content_ / "skins/skins.json");
  // With the variable gone, the path falls back to the shipped folder. The destructor unsets it
  // again, which does nothing to a missing variable.
  unsetenv("THRONG_CONTENT_DIR");
  EXPECT_EQ(engine::ContentPath("skins/skins.json"), Shipped("skins/skins.json"));
}

TEST_F(ContentDirTest, ManagerLoadsItsEditorData) {
  // Capturing begins before the manager is created, since the load errors are logged during
  // creation.
  engine::LogCapture log;
  GameMananger* manager = CreateGameMananger();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->timeRewards.size(), kTimeRewardTemplateCount);
  EXPECT_FALSE(manager->cfgLevel.rewardRunner.empty());
  EXPECT_GE(manager->mData.mItems.size(), 9u);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_EQ(CreateGameMananger(), manager) << "a second call answers the live manager";
}

TEST_F(ContentDirTest, BrokenFileIsOneErrorLineAndTheGameRunsOn) {
  // Truncating replaces the good copy. The text is valid JSON with one wrong field, a word as the
  // cost, so a single error is expected.
  std::ofstream(content_ / "upgrades/item_level.json", std::ios::trunc)
      << R"({"rewardIncomes":[{"level":1,"bonus":5,"cost":10}],"rewardRunner":[{"level":1,"cost":"free","amountRunner":1}]})";
  engine::LogCapture log;
  GameMananger* manager = CreateGameMananger();
  ASSERT_NE(manager, nullptr);
  std::vector<std::string> errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  // Stops the test unless there is exactly one error, because the next line reads the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("item_level.json: rewardRunner.0.cost: must be a whole number"), std::string::npos) << errors[0];
  EXPECT_EQ(manager->timeRewards.size(), kTimeRewardTemplateCount);
  // The bad row leaves the runner table empty, and the starting runner count then falls back to 1,
  // so a level can still begin with a member.
  EXPECT_TRUE(manager->cfgLevel.rewardRunner.empty());
  EXPECT_EQ(manager->GetRunnerInit(), 1);
}

}  // namespace
