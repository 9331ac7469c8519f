#pragma once
// Puts the platform services into a world: the plugin bridge of the run, then the long-lived
// ad manager and app services (both kept across scene loads). Main thread, once per world.
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "services/plugin/desktop/DesktopAnswers.h"

class AdsManager;
class MyApp;

struct ServicesOptions {
  enum class PluginKind { Jvm, Desktop, None };
  bool enabled = true;                     // false: the run has no services at all
  PluginKind plugin = PluginKind::Desktop;
  DesktopAnswers desktop;                  // the stand-in's answers
  std::filesystem::path dataDir;           // analytics.jsonl and Images/ live here
  std::optional<std::string> server;       // one host for all three settings endpoints
  std::optional<glm::vec4> safeArea;       // simulated insets: left, top, right, bottom
  std::string javaClassPath;               // for --plugin jvm when a VM must be started

  // "jvm", "desktop", "none"; false for anything else.
  static bool ParsePlugin(std::string_view text, PluginKind& kind);
};

struct InstalledServices {
  AdsManager* ads = nullptr;
  MyApp* app = nullptr;
};

// Installs the bridge and creates the two service objects (or reuses those the world has). The server override has been
// checked by the caller (see Config::ApplyServerOverride); one that fails here is logged and
// the default servers stay.
InstalledServices InstallServices(const ServicesOptions& options);
