#pragma once
// The real screens on a 1080 x 1920 screen: real preferences in a fresh folder, a level manager
// with small editor data, the HUD, popups and coin effect made by CreateScreens, and empty level
// scenes "Lv1".."Lv57". Rewarded videos go through a test provider whose answer a test picks:
// none available, or a video whose end (watched or closed early) the test delivers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "flow/GameMananger.h"
#include "seams/Seams.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/PrefData.h"
#include "progression/prefs/UserEncryption.h"
#include "screens/common/ScreenCalls.h"
#include "screens/ScreensSetup.h"
#include "screens/hud/CanvasController.h"
#include "support/WorldFixture.h"
#include "ui/menus/PopupUI.h"
#include "ui/notices/TxtNotification.h"

namespace screens_test {

// A test provider of the ad interface: answers ShowGift the way a test asks and keeps the
// callback of a started video; interstitials go to `onShowFull` (none shown without one).
struct VideoProvider : IAds {
  enum class Answer { None, Starts };
  Answer answer = Answer::Starts;
  DelegateShowAdsCb pending;
  int pendingTag = 0;
  int asked = 0;
  std::function<bool(bool isRequest, int typeInGame)> onShowFull;
  int bannerHeight = 0;

  void Install() { Seams::Get().ads.Plug(*this); }
  bool ShowGift(DelegateShowAdsCb callback, int tag) override {
    ++asked;
    if (answer == Answer::None) return false;
    pending = std::move(callback);
    pendingTag = tag;
    return true;
  }
  bool ShowFull(DelegateShowAdsCb, bool isRequest, int typeInGame) override {
    return onShowFull ? onShowFull(isRequest, typeInGame) : false;
  }
  int GetHeightBanner() override { return bannerHeight; }
  // Ends the started video with `state` (watched: ADS_S_COM_C; closed early: ADS_S_NOT_COM_C).
  void Finish(int state) {
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(state, 0, pendingTag);
  }
};

inline ItemLevel TestTable() {
  ItemLevel table;
  table.rewardIncomes = {{1, 5.0f, 150.0f}, {2, 12.5f, 99.5f}, {3, 20.0f, -1.0f}};
  table.rewardRunner = {{1, 50, 1}, {2, -1, 2}, {3, 120, 3}};
  return table;
}

inline DataShopSkin Catalogue(int items) {
  DataShopSkin catalogue;
  for (int k = 0; k < items; ++k) catalogue.mItems.push_back({std::to_string(k), 100 * (k + 1), {}, {}, {}});
  return catalogue;
}

class ScreensTest : public WorldFixture {
 protected:
  ScreensTest() {
    engine::Debug::SetStderrEnabled(false);
    engine::Screen::SetSize(1080, 1920);
    engine::PlayerPrefs::Open(dir_.path());
    UserEncryption::SetDeviceIdentifierForTests("0123456789abcdef0123456789abcdef");
    GameMananger::todayOfMonth = [] { return 3; };
    engine::PlayerPrefs::SetInt(GameMananger::KEY_POLICY, 1);
    RegisterEmptyLevels();
    videos.Install();
  }
  ~ScreensTest() override {
    world.Step(0.0f);
    Seams::Get().ads.Unplug(videos);
    GameMananger::todayOfMonth = {};
    UserEncryption::ResetForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }

  // The level manager and the screens, as the boot scene makes them, then one frame.
  void Start(ItemLevel table = TestTable(), DataShopSkin catalogue = Catalogue(3)) {
    engine::EventSystem::EnsureExists();
    engine::DontDestroyOnLoad(&engine::EventSystem::EnsureExists().gameObject());
    engine::GameObject* object = engine::GameObject::Create("GameMananger");
    object->SetActive(false);
    auto* manager = object->AddComponent<GameMananger>();
    for (int d = 0; d <= 10; ++d) manager->timeRewards.push_back({d, 100, 200, 300, 0.0f, 0});
    manager->cfgLevel = std::move(table);
    manager->mData = std::move(catalogue);
    object->SetActive(true);
    hud = CreateScreens();
    Frames(2);
  }

  static int Coins() { return GameMananger::GetCoins(); }
  static void SetCoins(int coins) { engine::PlayerPrefs::SetInt(GameMananger::KEY_COINS, coins); }
  static std::string Toast() {
    TxtNotification* toast = TxtNotification::Instance.get();
    engine::Text* shown = toast ? toast->current() : nullptr;
    return shown ? shown->text : "";
  }
  template <class P>
  P* Panel() {
    return screens::Popups()->GetPanelByName<P>();
  }
  template <class P>
  bool Showing() {
    P* panel = Panel<P>();
    return panel && panel->gameObject().activeInHierarchy();
  }

  // Screen centre of a widget (its rect), from the current layout.
  glm::vec2 CentreOf(const engine::Component& widget) {
    engine::UiSystem::Of(world).RefreshLayout();
    const auto* rect = widget.gameObject().GetComponent<engine::RectTransform>();
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    return 0.5f * (glm::vec2(corners[0]) + glm::vec2(corners[2]));
  }
  // Presses and releases at `point` in two frames.
  void Tap(glm::vec2 point) {
    world.inputQueue().PointerDown(point);
    Frames(1);
    world.inputQueue().PointerUp(point);
    Frames(1);
  }
  void Tap(const engine::Component& widget) { Tap(CentreOf(widget)); }

  VideoProvider videos;
  CanvasController* hud = nullptr;

 private:
  void RegisterEmptyLevels() {
    std::vector<engine::SceneDefinition> scenes;
    for (int number = 1; number <= GameMananger::kLevelSceneCount; ++number) {
      engine::SceneDefinition scene;
      scene.name = "Lv" + std::to_string(number);
      scene.build = [](engine::Scene&, const std::shared_ptr<void>&) {};
      scenes.push_back(std::move(scene));
    }
    world.scenes().SetBuildList(std::move(scenes));
  }

  engine::test::TempDir dir_;
};

}  // namespace screens_test
