// A level of enemy crowds (EnemyRunLevel.json beside this file): it loads with every entry
// accepted and plays from start to end headless. Its crowds, figures and chaser are all on the
// centre line, so a crowd that is not steered meets every one of them.
#include <filesystem>
#include <string>

#include "crowd/LevelScene.h"
#include "crowd/ManGiant.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "level/enemies/ManEnemySingle.h"
#include "level/enemies/ObsEnemy.h"

namespace enemy_test {
namespace {

class EnemyRunTest : public EnemyLevelTest {
 protected:
  std::shared_ptr<const LevelDefinition> Load() {
    std::string error;
    const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
    EXPECT_EQ(error, "");
    const std::filesystem::path file = std::filesystem::path(THRONG_SOURCE_DIR) / "tests/level/enemies/EnemyRunLevel.json";
    LevelLoadResult loaded = LoadLevelFile(file, levelTemplate);
    EXPECT_EQ(loaded.error, "");
    return loaded.level;
  }
};

TEST_F(EnemyRunTest, LoadsWithItsEnemyAndSameColourCrowds) {
  const std::shared_ptr<const LevelDefinition> level = Load();
  ASSERT_NE(level, nullptr);
  int crowds = 0;
  for (const LevelObjectDefinition& object : level->objects) crowds += object.kind == "enemyCrowd" ? 1 : 0;
  EXPECT_EQ(crowds, 5);
}

// Start 1, gate +12: 13; a blue crowd of 6 joins: 19; a fight against 8: 11; a blue figure
// joins: 12; a vermillion one costs one: 11; gate X2: 22; five chasers of a Single crowd: 17; a
// blue Single crowd of 4 joins: 21; the chaser takes one: 20; a fight against 10: 10; the giant
// of 10 beats the final boss of 9.
TEST_F(EnemyRunTest, PlaysFromStartToEndHeadless) {
  level_ = Load();
  ASSERT_NE(level_, nullptr);
  engine::LogCapture log;
  level_test::GameOverWatch overs;
  BuildLevelScene(world.activeScene(), *level_);
  Frames(1);
  ASSERT_NE(CrowedCtrl::Ins, nullptr);
  EXPECT_EQ(Count(), 1);
  // The ten merge into the giant, which beats the final boss of health 9.
  int completed = 0;
  const int watch = GameMananger::actionCompleteGame.Add([&](int) { ++completed; });
  ASSERT_TRUE(RunFor(90.0f, [&] { return completed > 0 || overs.count > 0; }));
  GameMananger::actionCompleteGame.Remove(watch);
  Seconds(1.0f);

  EXPECT_EQ(overs.count, 0);
  EXPECT_EQ(completed, 1);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_EQ(Count(), 10);
  EXPECT_EQ(Crowd().manGiant->health, 10) << "all ten merged into the giant";
  EXPECT_EQ(CrowdLabel(), "10");
  for (CrownEnemy* crowd : FindAll<CrownEnemy>()) {
    EXPECT_FALSE(crowd->actionUpdate) << crowd->gameObject().name() << " never fired";
    for (const engine::Ref<Man>& member : crowd->allMan)
      EXPECT_TRUE(!member || member->gameObject().layer() == Man::kLayer) << crowd->gameObject().name();
  }
  EXPECT_TRUE(FindAll<ManEnemySingle>().empty());
  EXPECT_TRUE(FindAll<ObsEnemy>().empty());
}

}  // namespace
}  // namespace enemy_test
