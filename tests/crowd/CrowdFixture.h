#pragma once
// A world with real preferences in a fresh folder, a 1080 x 1920 screen, and a level scene
// built from the shared level template (with a test's own overrides) through BuildLevelScene:
// track, crowd, pool, camera and play area, all on the real engine services. The level starts
// paused (as a freshly loaded level is); Run() starts it the way the flags say it runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "crowd/CheckPos.h"
#include "crowd/CircleMan.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/CameraFollow.h"
#include "crowd/LevelScene.h"
#include "crowd/Man.h"
#include "crowd/PathFollower.h"
#include "crowd/Player.h"
#include "crowd/PoolGame.h"
#include "flow/GameMananger.h"
#include "flow/levels/LevelFile.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/UserEncryption.h"
#include "support/WorldFixture.h"

namespace crowd_test {

// Counts the raises of the level manager's end events while it lives.
class EndWatch {
 public:
  EndWatch() {
    overId_ = GameMananger::actionGameOver.Add([this] { ++gameOvers; });
    completeId_ = GameMananger::actionCompleteGame.Add([this](int reward) {
      ++completions;
      lastReward = reward;
    });
  }
  ~EndWatch() {
    GameMananger::actionGameOver.Remove(overId_);
    GameMananger::actionCompleteGame.Remove(completeId_);
  }
  EndWatch(const EndWatch&) = delete;
  EndWatch& operator=(const EndWatch&) = delete;

  int gameOvers = 0;
  int completions = 0;
  int lastReward = 0;

 private:
  int overId_ = 0;
  int completeId_ = 0;
};

class CrowdTest : public WorldFixture {
 protected:
  static constexpr float kScreenWidth = 1080.0f;
  static constexpr float kScreenHeight = 1920.0f;

  CrowdTest() {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(dir_.path());
    UserEncryption::SetDeviceIdentifierForTests("0123456789abcdef0123456789abcdef");
    engine::Screen::SetSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    GameMananger::isOverGame = false;
    GameMananger::isPauseGame = true;
  }
  ~CrowdTest() override {
    // The level goes before the preferences close, as it would at the end of a run.
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
    UserEncryption::ResetForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }

  // The template level with `overrides` merged over it (a level file's text).
  std::shared_ptr<const LevelDefinition> Level(const nlohmann::json& overrides = nlohmann::json::object()) {
    std::string error;
    const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
    EXPECT_EQ(error, "");
    LevelLoadResult loaded = ParseLevel(overrides.dump(), "test.json", levelTemplate);
    EXPECT_EQ(loaded.error, "");
    return loaded.level;
  }

  // Builds the level scene and runs the first frame, in which the crowd starts.
  CrowedCtrl& Build(const nlohmann::json& overrides = nlohmann::json::object()) {
    level_ = Level(overrides);
    BuildLevelScene(world.activeScene(), *level_);
    Frames(1);
    EXPECT_NE(CrowedCtrl::Ins, nullptr);
    return *CrowedCtrl::Ins;
  }

  // The level runs: neither flag of the level manager is set.
  static void Run() {
    GameMananger::isPauseGame = false;
    GameMananger::isOverGame = false;
  }

  static CrowedCtrl& Crowd() { return *CrowedCtrl::Ins; }
  static PoolGame& Pool() { return *Crowd().poolGame; }
  static PathFollower& Follower() { return *Crowd().pathFollower; }
  static engine::Transform& Holder() { return Player::Ins->playerHolder->transform(); }

  // The n-th slot counted ring by ring from the centre, or nullptr.
  static CheckPos* SlotAt(size_t n) {
    for (CircleMan* ring : Crowd().allCircleMan) {
      if (n < ring->checkPos.size()) return ring->checkPos[n];
      n -= ring->checkPos.size();
    }
    return nullptr;
  }
  static Man* MemberAt(size_t n) { return Crowd().allMan[n].get(); }

  // Pointer helpers in screen pixels; each queues the event and runs one frame.
  void Press(glm::vec2 pixels) {
    world.inputQueue().PointerDown(pixels);
    Frames(1);
  }
  void MoveTo(glm::vec2 pixels) {
    world.inputQueue().PointerMove(pixels);
    Frames(1);
  }
  void Release(glm::vec2 pixels) {
    world.inputQueue().PointerUp(pixels);
    Frames(1);
  }
  void Key(engine::Key key) {
    world.inputQueue().KeyPress(key);
    Frames(1);
  }
  static glm::vec2 Centre() { return {kScreenWidth * 0.5f, kScreenHeight * 0.4f}; }

  std::shared_ptr<const LevelDefinition> level_;

 private:
  ::test_support::TempDir dir_;
};

}  // namespace crowd_test
