#pragma once
// A world with the level scenes "Lv1".."Lv57", real preferences in a fresh folder, a fixed
// "today", and every LevelHooks slot filled with a recorder that writes one journal line per
// call ("show PopupWinGame", "AppearUI", ...). The ad manager and the loading popup slots stay
// empty unless a test fills them, so wins go on at once and scenes load directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "flow/GameMananger.h"
#include "flow/LevelHooks.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/PrefData.h"
#include "progression/prefs/UserEncryption.h"
#include "support/WorldFixture.h"
#include "ui/events/EventDispatcher.h"

namespace flow_test {

inline constexpr int kToday = 17;

// Templates whose rewards tell the day apart: entry d gives 1000 + 10 d, 2000 + 10 d, 3000 + 10 d.
inline std::vector<TimeReward> NumberedTemplates() {
  std::vector<TimeReward> templates;
  for (int d = 0; d <= 10; ++d) templates.push_back({d, 1000 + 10 * d, 2000 + 10 * d, 3000 + 10 * d, 0.0f, 0});
  return templates;
}

inline ItemLevel SmallTable() {
  ItemLevel table;
  table.rewardIncomes = {{1, 5.0f, 100.0f}, {2, 10.0f, -1.0f}};
  table.rewardRunner = {{1, 50, 3}, {2, -1, 4}, {3, 120, 6}};
  return table;
}

inline DataShopSkin ThreeSkins() {
  DataShopSkin catalogue;
  for (int k = 0; k < 3; ++k) catalogue.mItems.push_back({std::to_string(k), 100 * (k + 1), {}});
  return catalogue;
}

class GameManangerTest : public WorldFixture {
 protected:
  static constexpr int32_t kGemListener = 0x11F10;

  GameManangerTest() {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(dir_.path());
    UserEncryption::SetDeviceIdentifierForTests("0123456789abcdef0123456789abcdef");
    LevelHooks::Clear();
    GameMananger::todayOfMonth = [this] { return today; };
    RegisterLevelScenes();
    RecordHooks();
    EventDispatcher::Instance().AddListener(EventKey::GEM_CHANGED, gemListener_);
  }
  ~GameManangerTest() override {
    EventDispatcher::Instance().RemoveListener(EventKey::GEM_CHANGED, gemListener_);
    // The manager goes with the world, before the preferences close.
    Restart();
    LevelHooks::Clear();
    GameMananger::todayOfMonth = {};
    UserEncryption::ResetForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }

  // A manager with the given editor data, created and woken outside a frame (as a scene does).
  GameMananger* Create(std::vector<TimeReward> templates = NumberedTemplates(), ItemLevel table = SmallTable(),
                       DataShopSkin catalogue = ThreeSkins(), float timeClamp = 5.0f) {
    engine::GameObject* object = engine::GameObject::Create("GameMananger");
    object->SetActive(false);
    auto* manager = object->AddComponent<GameMananger>();
    manager->timeRewards = std::move(templates);
    manager->cfgLevel = std::move(table);
    manager->mData = std::move(catalogue);
    manager->timeClamp = timeClamp;
    managers_.emplace_back(object);
    const engine::Ref<GameMananger> live(manager);
    object->SetActive(true);  // wakes it; a duplicate is gone once this returns or soon after
    return live.get();
  }
  // Destroys the manager as a quit would leave it (the next Create is a restart).
  void Restart() {
    for (const auto& object : managers_) engine::Destroy(object.get());
    managers_.clear();
    world.Step(0.0f);
  }

  engine::test::TempDir dir_;  // the data folder
  static int Int(std::string_view key) { return engine::PlayerPrefs::GetInt(key, -999); }
  static TimeReward StoredRecord() {
    auto record = TimeReward::FromJson(engine::PlayerPrefs::GetString(GameMananger::KEY_Reward_Time));
    EXPECT_TRUE(record.has_value());
    return record.value_or(TimeReward{});
  }
  std::string ActiveScene() { return world.activeScene().name(); }
  bool Journaled(const std::string& line) const {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
  }
  int JournalCount(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }

  int today = kToday;
  int diamond = 0;  // the crowd's diamonds of the level
  int gemEvents = 0;
  std::map<std::string, int> sceneBuilds;  // times each level scene was built
  std::vector<std::function<void()>> coinFlightsDone;  // completion actions of coin flights

 private:
  void RegisterLevelScenes() {
    std::vector<engine::SceneDefinition> scenes;
    for (int number = 1; number <= GameMananger::kLevelSceneCount; ++number) {
      engine::SceneDefinition scene;
      scene.name = "Lv" + std::to_string(number);
      scene.build = [this, name = scene.name](engine::Scene&, const std::shared_ptr<void>&) { ++sceneBuilds[name]; };
      scenes.push_back(std::move(scene));
    }
    world.scenes().SetBuildList(std::move(scenes));
  }

  void RecordHooks() {
    LevelHooks& hooks = LevelHooks::Get();
    const char* names[] = {"PopupWinGame", "PopupGift", "PopupTrial", "PopupGameOver", "PopUpGetSkin", "PopupPolicy"};
    for (size_t i = 0; i < std::size(names); ++i) {
      const std::string name = names[i];
      hooks.popups[i].show = [this, name] { journal.push_back("show " + name); };
      hooks.popups[i].hide = [this, name] { journal.push_back("hide " + name); };
    }
    hooks.winGameLoad = [this](int reward) { journal.push_back("WinGame Load " + std::to_string(reward)); };
    hooks.hud.HideUI = [this] { journal.push_back("HideUI"); };
    hooks.hud.AppearUI = [this] { journal.push_back("AppearUI"); };
    hooks.hud.hideRewardTimeButton = [this] { journal.push_back("hide btnRewardTime"); };
    hooks.hud.rewardTimeButtonPosition = [] { return glm::vec3(10.0f, 20.0f, 0.0f); };
    hooks.ads.ShowBanner = [this] { journal.push_back("ShowBanner"); };
    hooks.analytics.LogFirEventLevelStart = [this](const std::string& level) { journal.push_back("start " + level); };
    hooks.analytics.LogFirEventLevelEnd = [this](const std::string& level, bool success) {
      journal.push_back("end " + level + (success ? " won" : " lost"));
    };
    hooks.app.ShowRateDialog = [this](int value) { journal.push_back("ShowRateDialog " + std::to_string(value)); };
    hooks.app.RequestDeviceNotify = [this] { journal.push_back("RequestDeviceNotify"); };
    hooks.coins.targetPosition = [] { return glm::vec3(500.0f, 900.0f, 0.0f); };
    hooks.coins.AddCoins = [this](int amount, int cost, glm::vec3 target, glm::vec3 start, std::function<void()> done) {
      journal.push_back("fly " + std::to_string(amount) + "x" + std::to_string(cost) + " from " +
                        std::to_string(static_cast<int>(start.x)) + " to " + std::to_string(static_cast<int>(target.x)));
      coinFlightsDone.push_back(std::move(done));
    };
    hooks.crowd.diamond = [this] { return diamond; };
    hooks.crowd.showAmountLabel = [this] { journal.push_back("show label"); };
    hooks.crowd.StartPlayer = [this] { journal.push_back("StartPlayer"); };
  }

  std::vector<engine::Ref<engine::GameObject>> managers_;
  PlainCallback gemListener_{kGemListener, [this] { ++gemEvents; }};
};

}  // namespace flow_test
