#pragma once
// The real screens (ScreensTest) with the app services the dialogs talk to: the desktop stand-in
// as the plugin, the main-thread queue, and MyApp (its settings servers on a closed loopback
// port, so start-up asks nobody). Links the dialogs open are recorded instead of reaching a
// browser; the rest of the way through the real opener (its checks included) is taken.
#include <memory>
#include <string>
#include <vector>

#include "../ScreensFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/window/SystemInfo.h"
#include "screens/common/ScreenCalls.h"
#include "services/app/MyApp.h"
#include "services/config/Config.h"
#include "services/loom/Loom.h"
#include "services/plugin/PluginBridge.h"
#include "services/plugin/desktop/DesktopPlugin.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "ui/menus/DialogStack.h"

namespace dialogs_test {

class DialogsTest : public screens_test::ScreensTest {
 protected:
  DialogsTest() {
    Loom::Instance();
    SetPlugin(std::make_unique<DesktopPlugin>(DesktopAnswers{}, pluginDir_.path()));
    std::string error;
    Config::ApplyServerOverride("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()), error);
    engine::SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  ~DialogsTest() override {
    engine::SetUrlOpener({});
    SetPlugin(nullptr);
    Config::ResetServers();
  }

  // The app services as a run makes them, before the screens (which hand it the dialogs).
  MyApp* InstallApp() {
    app = engine::GameObject::Create("MyApp")->AddComponent<MyApp>();
    return app;
  }

  template <class P>
  bool DialogShowing() {
    DialogStack* dialogs = screens::DialogsIfAny();
    P* panel = dialogs ? dialogs->GetPanelByName<P>() : nullptr;
    return panel && panel->gameObject().activeInHierarchy();
  }
  template <class P>
  P* Dialog() {
    DialogStack* dialogs = screens::DialogsIfAny();
    return dialogs ? dialogs->GetPanelByName<P>() : nullptr;
  }
  // The widget named `name` under `panel`.
  static engine::RectTransform& Widget(engine::Component& panel, std::string_view name) {
    engine::Transform* found = FindByName(panel.transform(), name);
    EXPECT_NE(found, nullptr) << name;
    return *found->gameObject().GetComponent<engine::RectTransform>();
  }
  void TapNamed(engine::Component& panel, std::string_view name) { Tap(Widget(panel, name)); }
  // One press of the back key (Esc; Android's back arrives as the same key).
  void PressBack() {
    world.inputQueue().KeyDown(engine::Key::Escape);
    Frames(1);
    world.inputQueue().KeyUp(engine::Key::Escape);
    Frames(1);
  }

  std::vector<std::string> opened;  // links handed to the opener, in order
  MyApp* app = nullptr;

 private:
  static engine::Transform* FindByName(engine::Transform& at, std::string_view name) {
    if (at.gameObject().name() == name) return &at;
    for (engine::Transform* child : at.children())
      if (engine::Transform* found = child ? FindByName(*child, name) : nullptr) return found;
    return nullptr;
  }

  test_support::TempDir pluginDir_;
};

}  // namespace dialogs_test
