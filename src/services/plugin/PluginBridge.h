#pragma once
// The game's one way to the maker's native helper plugin: static methods of two Java classes,
// called by name with their arguments in order. Three bridges implement it (chosen by
// --plugin): the real JNI bridge, the desktop stand-in and "none". Answers that come later
// arrive as plugin messages (PluginMessages.h).
//
// Every call answers at once. A call that cannot be made (no bridge, no class or method, an
// exception on the Java side) is logged and answers the caller's failure value. Main thread.
#include <memory>
#include <string_view>

#include "platform/jni/JniArg.h"

using PluginArgs = engine::JniArgs;

class PluginBridge {
 public:
  static constexpr std::string_view kGameHelperClass = "com.games.helper.game.GameHelper";
  static constexpr std::string_view kAdsHelperClass = "com.games.helper.ads.AdsHelper";

  virtual ~PluginBridge() = default;
  // "jvm", "desktop" or "none".
  virtual std::string_view Name() const = 0;
  virtual void CallVoid(std::string_view javaClass, std::string_view method, const PluginArgs& args) = 0;
  virtual bool CallBool(std::string_view javaClass, std::string_view method, const PluginArgs& args,
                        bool failure) = 0;
  virtual int CallInt(std::string_view javaClass, std::string_view method, const PluginArgs& args,
                      int failure) = 0;
};

// The bridge in use: "none" until one is installed.
PluginBridge& Plugin();
// Installs `bridge` (nullptr puts "none" back) and answers the one it replaced.
std::unique_ptr<PluginBridge> SetPlugin(std::unique_ptr<PluginBridge> bridge);
