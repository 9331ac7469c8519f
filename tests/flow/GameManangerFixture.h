#pragma once
// A world with the level scenes "Lv1".."Lv57", real preferences in a fresh folder, a fixed
// "today", and a recorder plugged into the home's popups, HUD, coins, ads, device, app and crowd
// slots that writes one journal line per call ("show PopupWinGame", "AppearUI", ...). Its
// interstitial answers "nothing shown" unless a test sets showFull, and the loading slot stays
// empty unless a test fills it, so wins go on at once and scenes load directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "flow/GameMananger.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/PrefData.h"
#include "progression/prefs/UserEncryption.h"
#include "seams/Seams.h"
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
  for (int k = 0; k < 3; ++k) catalogue.mItems.push_back({std::to_string(k), 100 * (k + 1), {}, {}, {}});
  return catalogue;
}

// Writes one journal line per call of the level manager into the home's slots.
class ServiceRecorder final : public IPopups, public IHud, public ICoins, public IAds, public IDevice, public IApp,
                              public ICrowd {
 public:
  ServiceRecorder(std::vector<std::string>& journal, int& diamond) : journal_(journal), diamond_(diamond) {}
  // Leaves the home before it goes, as a provider does.
  ~ServiceRecorder() override {
    if (engine::World::CurrentOrNull()) UnplugFrom(Seams::Get());
  }
  ServiceRecorder(const ServiceRecorder&) = delete;
  ServiceRecorder& operator=(const ServiceRecorder&) = delete;

  void PlugInto(Seams& home) {
    home.popups.Plug(*this);
    home.hud.Plug(*this);
    home.coins.Plug(*this);
    home.ads.Plug(*this);
    home.device.Plug(*this);
    home.app.Plug(*this);
    home.crowd.Plug(*this);
  }
  void UnplugFrom(Seams& home) {
    home.popups.Unplug(*this);
    home.hud.Unplug(*this);
    home.coins.Unplug(*this);
    home.ads.Unplug(*this);
    home.device.Unplug(*this);
    home.app.Unplug(*this);
    home.crowd.Unplug(*this);
  }

  void Show(Popup popup) override { journal_.push_back("show " + Name(popup)); }
  void Hide(Popup popup) override { journal_.push_back("hide " + Name(popup)); }
  void LoadWinGame(int reward) override { journal_.push_back("WinGame Load " + std::to_string(reward)); }

  void HideUI() override { journal_.push_back("HideUI"); }
  void AppearUI() override { journal_.push_back("AppearUI"); }
  void HideRewardTimeButton() override { journal_.push_back("hide btnRewardTime"); }
  glm::vec3 RewardTimeButtonPosition() override { return glm::vec3(10.0f, 20.0f, 0.0f); }

  glm::vec3 TargetPosition() override { return glm::vec3(500.0f, 900.0f, 0.0f); }
  void AddCoins(CoinFlight flight, int amount, int cost, glm::vec3 target, glm::vec3 start,
                std::function<void()> done) override {
    journal_.push_back(std::string(flight == CoinFlight::Burst ? "fly " : "fly straight ") + std::to_string(amount) +
                       "x" + std::to_string(cost) + " from " + std::to_string(static_cast<int>(start.x)) + " to " +
                       std::to_string(static_cast<int>(target.x)));
    coinFlightsDone.push_back(std::move(done));
  }

  bool ShowFull(DelegateShowAdsCb callback, bool isRequest, int typeInGame) override {
    return showFull && showFull(std::move(callback), isRequest, typeInGame);
  }
  void ShowBanner() override { journal_.push_back("ShowBanner"); }

  void LogFirEventLevelStart(const std::string& level) override { journal_.push_back("start " + level); }
  void LogFirEventLevelEnd(const std::string& level, bool success) override {
    journal_.push_back("end " + level + (success ? " won" : " lost"));
  }
  void ShowRateDialog(int value) override { journal_.push_back("ShowRateDialog " + std::to_string(value)); }
  void RequestDeviceNotify() override { journal_.push_back("RequestDeviceNotify"); }

  int LevelDiamonds() override { return diamond_; }
  void RevealAmountLabel() override { journal_.push_back("show label"); }
  void StartSteering() override { journal_.push_back("StartPlayer"); }

  // The interstitial; empty: nothing is shown.
  std::function<bool(DelegateShowAdsCb callback, bool isRequest, int typeInGame)> showFull;
  std::vector<std::function<void()>> coinFlightsDone;  // completion actions of coin flights

 private:
  static std::string Name(Popup popup) {
    switch (popup) {
      case Popup::PopupWinGame: return "PopupWinGame";
      case Popup::PopupGift: return "PopupGift";
      case Popup::PopupTrial: return "PopupTrial";
      case Popup::PopupGameOver: return "PopupGameOver";
      case Popup::PopUpGetSkin: return "PopUpGetSkin";
      case Popup::PopupPolicy: return "PopupPolicy";
      case Popup::PopupSetting: return "PopupSetting";
      case Popup::PopupShop: return "PopupShop";
      case Popup::PopUpAdsReward: return "PopUpAdsReward";
    }
    return "?";
  }
  std::vector<std::string>& journal_;
  int& diamond_;
};

class GameManangerTest : public WorldFixture {
 protected:
  static constexpr int32_t kGemListener = 0x11F10;

  GameManangerTest() {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(dir_.path());
    UserEncryption::SetDeviceIdentifierForTests("0123456789abcdef0123456789abcdef");
    GameMananger::todayOfMonth = [this] { return today; };
    RegisterLevelScenes();
    services.PlugInto(Seams::Get());
    EventDispatcher::Instance().AddListener(EventKey::GEM_CHANGED, gemListener_);
  }
  ~GameManangerTest() override {
    EventDispatcher::Instance().RemoveListener(EventKey::GEM_CHANGED, gemListener_);
    // The manager goes with the world, before the preferences close.
    Restart();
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

  ::test_support::TempDir dir_;  // the data folder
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
  ServiceRecorder services{journal, diamond};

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

  std::vector<engine::Ref<engine::GameObject>> managers_;
  PlainCallback gemListener_{kGemListener, [this] { ++gemEvents; }};
};

}  // namespace flow_test
