/*
 * Chooses the plugin bridge of the run and puts the ad manager and app services into the world.
 * InstallServices sets the bridge, the server override and the simulated insets before it looks
 * for or creates the two objects, so these settings are in place when they come to life.
 * options.enabled is not read here, so the caller has to decide whether to install at all.
 */
#include "services/ServicesSetup.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/ads/AdsManager.h"
#include "services/app/MyApp.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "services/device/GameHelperDevice.h"
#include "services/loom/Loom.h"
#include "services/plugin/NonePlugin.h"
#include "services/plugin/PluginBridge.h"
#include "services/plugin/desktop/DesktopPlugin.h"
#include "services/plugin/jvm/JvmPlugin.h"

// Writes kind only on a match, so after a false answer the caller still has its earlier value. The
// match is exact, and "JVM" is refused.
bool ServicesOptions::ParsePlugin(std::string_view text, PluginKind& kind) {
  if (text == "jvm") kind = PluginKind::Jvm;
  else if (text == "desktop") kind = PluginKind::Desktop;
  else if (text == "none") kind = PluginKind::None;
  else return false;
  return true;
}

namespace {

std::unique_ptr<PluginBridge> MakeBridge(const ServicesOptions& options) {
  switch (options.plugin) {
    case ServicesOptions::PluginKind::Jvm: {
      std::vector<std::string> vmOptions;
      // With no class path the option is left out altogether, not passed empty.
      if (!options.javaClassPath.empty()) vmOptions.push_back("-Djava.class.path=" + options.javaClassPath);
      return std::make_unique<JvmPlugin>(std::move(vmOptions));
    }
    case ServicesOptions::PluginKind::Desktop: return std::make_unique<DesktopPlugin>(options.desktop, options.dataDir);
    case ServicesOptions::PluginKind::None: return std::make_unique<NonePlugin>();
  }
  // Reached only with a value outside the enum, which gets the same bridge as None.
  return std::make_unique<NonePlugin>();
}

}  // namespace

InstalledServices InstallServices(const ServicesOptions& options) {
  SetPlugin(MakeBridge(options));
  if (options.server) {
    std::string error;
    if (!Config::ApplyServerOverride(*options.server, error)) engine::Debug::LogError("services: " + error);
  }
  GameHelper::SetSimulatedInsets(options.safeArea);
  Loom::Instance();
  InstalledServices installed;
  // A world keeps one of each: a second install reuses them (with the new bridge).
  installed.ads = AdsManager::Instance();
  if (!installed.ads) installed.ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  installed.app = MyApp::Instance();
  // GameHelperDevice is added only along with a new MyApp, so a second install does not put
  // another one on the object.
  if (!installed.app) {
    engine::GameObject* appObject = engine::GameObject::Create("MyApp");
    installed.app = appObject->AddComponent<MyApp>();
    // Vibration and analytics for the game's layers ride on the app services' object.
    appObject->AddComponent<GameHelperDevice>();
  }
  // Known before the first frame, when start-up runs.
  installed.app->persistentDataPath = options.dataDir;
  return installed;
}
