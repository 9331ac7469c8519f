#pragma once
// The bridge to the real plugin over JNI: each call goes to the static Java method of that
// name, with a signature made from its arguments and the kind of answer wanted. The VM is
// started (or, where one runs, found) at the first call, not before, so a bridge that is
// never called costs no VM. The plugin answers through com.games.helper.NativeBridge
// .sendMessage(receiver, method, text), whose native side this bridge registers.
//
// Failures: a missing class or method, or an exception thrown in Java, is logged as an error
// naming the method and answers the failure value; the VM stays usable. A VM that cannot be
// started is reported once and every later call answers its failure value. Main thread.
#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "platform/jni/JniStaticCall.h"
#include "services/plugin/PluginBridge.h"

class JvmPlugin final : public PluginBridge {
 public:
  static constexpr const char* kNativeBridgeClass = "com/games/helper/NativeBridge";

  // `vmOptions` are used only when this bridge has to start the VM itself.
  explicit JvmPlugin(std::vector<std::string> vmOptions = {});
  ~JvmPlugin() override;

  std::string_view Name() const override { return "jvm"; }
  void CallVoid(std::string_view javaClass, std::string_view method, const PluginArgs& args) override;
  bool CallBool(std::string_view javaClass, std::string_view method, const PluginArgs& args, bool failure) override;
  int CallInt(std::string_view javaClass, std::string_view method, const PluginArgs& args, int failure) override;

  // Starts or finds the VM and registers the callbacks; false when no VM can be had.
  bool EnsureVm();

 private:
  // Calls and answers the result; failed calls are logged here.
  engine::JniCallResult Call(std::string_view javaClass, std::string_view method, const PluginArgs& args,
                             engine::JniReturn returns);
  jclass ClassOf(JNIEnv* env, std::string_view javaClass);
  void RegisterCallbacks(JNIEnv* env);

  std::vector<std::string> vmOptions_;
  bool vmFailed_ = false;
  bool started_ = false;
  std::map<std::string, jclass, std::less<>> classes_;    // global references; nullptr: not found
  std::map<std::string, jmethodID, std::less<>> methods_;  // "class.method signature"; nullptr: not found
};
