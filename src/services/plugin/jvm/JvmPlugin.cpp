/*
 * Turns plugin calls into static Java calls over JNI. The three public call methods funnel into
 * Call, which makes sure of the VM, resolves the class, then the method, and invokes it. Both
 * lookups are cached in maps, misses included, so a missing class or method is searched for and
 * logged once. In the other direction, Java reaches SendMessage, which is registered right after
 * the VM becomes available.
 */
#include "services/plugin/jvm/JvmPlugin.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/jni/JavaVm.h"
#include "platform/jni/JniStrings.h"
#include "services/plugin/PluginMessages.h"

namespace {

// The native side of NativeBridge.sendMessage: runs on the plugin's thread, copies the texts
// and hands them to the main thread.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring receiver, jstring method, jstring text) {
  PluginMessages::Send(engine::FromJavaString(env, receiver), engine::FromJavaString(env, method),
                       engine::FromJavaString(env, text));
}

// FindClass expects slashes between packages, so "com.games.Foo" becomes "com/games/Foo".
std::string JniClassName(std::string_view javaClass) {
  std::string name(javaClass);
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

}  // namespace

JvmPlugin::JvmPlugin(std::vector<std::string> vmOptions) : vmOptions_(std::move(vmOptions)) {}

JvmPlugin::~JvmPlugin() {
  // Without a started VM there are no global references to release, so the environment is not
  // requested.
  JNIEnv* env = started_ ? engine::JavaVm::Env() : nullptr;
  if (!env) return;
  for (auto& [name, javaClass] : classes_)
    if (javaClass) env->DeleteGlobalRef(javaClass);
}

bool JvmPlugin::EnsureVm() {
  if (started_) return true;
  // A failed start is remembered, so later calls neither retry it nor log it again.
  if (vmFailed_) return false;
  std::string error;
  if (!engine::JavaVm::Start(vmOptions_, error)) {
    vmFailed_ = true;
    engine::Debug::LogError("jvm plugin: " + error + "; every plugin call answers its failure value");
    return false;
  }
  started_ = true;
  // Failure to register is only a warning: calls into Java can still work without the answers
  // coming back.
  if (JNIEnv* env = engine::JavaVm::Env()) RegisterCallbacks(env);
  return true;
}

void JvmPlugin::RegisterCallbacks(JNIEnv* env) {
  jclass bridge = env->FindClass(kNativeBridgeClass);
  if (!bridge) {
    // A failed FindClass leaves a Java exception pending, and it has to be cleared before further
    // JNI calls are made.
    engine::TakeJavaException(env);
    engine::Debug::LogWarning(std::string("jvm plugin: no class ") + kNativeBridgeClass + "; the plugin cannot answer");
    return;
  }
  static const JNINativeMethod kSend = {const_cast<char*>("sendMessage"),
                                        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                        reinterpret_cast<void*>(&SendMessage)};
  if (env->RegisterNatives(bridge, &kSend, 1) != JNI_OK) {
    const auto thrown = engine::TakeJavaException(env);
    engine::Debug::LogWarning("jvm plugin: cannot register the plugin's answers: " + thrown.value_or("unknown"));
  }
  env->DeleteLocalRef(bridge);
}

jclass JvmPlugin::ClassOf(JNIEnv* env, std::string_view javaClass) {
  // The entry found may be nullptr, which is a remembered miss.
  if (auto it = classes_.find(javaClass); it != classes_.end()) return it->second;
  jclass global = nullptr;
  if (jclass local = env->FindClass(JniClassName(javaClass).c_str())) {
    // A local reference ends with its native frame and belongs to one thread; the cached class
    // needs a global one, which the destructor deletes.
    global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  } else {
    const auto thrown = engine::TakeJavaException(env);
    engine::Debug::LogError("jvm plugin: no class " + std::string(javaClass) + ": " + thrown.value_or("not found"));
  }
  classes_.emplace(std::string(javaClass), global);
  return global;
}

engine::JniCallResult JvmPlugin::Call(std::string_view javaClass, std::string_view method, const PluginArgs& args,
                                      engine::JniReturn returns) {
  engine::JniCallResult failed;
  if (!EnsureVm()) return failed;
  JNIEnv* env = engine::JavaVm::Env();
  if (!env) return failed;
  jclass target = ClassOf(env, javaClass);
  if (!target) return failed;
  const std::string signature = engine::JniSignature(args, returns);
  // The signature is part of the key so that overloads get separate entries: class "a.B", method
  // "show", one string argument and no result give "a.B.show(Ljava/lang/String;)V".
  std::string key(javaClass);
  key += '.';
  key += method;
  key += signature;
  auto found = methods_.find(key);
  if (found == methods_.end()) {
    jmethodID id = env->GetStaticMethodID(target, std::string(method).c_str(), signature.c_str());
    if (!id) {
      const auto thrown = engine::TakeJavaException(env);
      engine::Debug::LogError("jvm plugin: no static method " + key + ": " + thrown.value_or("not found"));
    }
    // The key is moved into the map here, so later messages read it from found->first.
    found = methods_.emplace(std::move(key), id).first;
  }
  if (!found->second) return failed;
  engine::JniCallResult result = engine::CallStatic(env, target, found->second, args, returns);
  if (!result.ok) engine::Debug::LogError("jvm plugin: " + found->first + " threw " + result.error);
  return result;
}

void JvmPlugin::CallVoid(std::string_view javaClass, std::string_view method, const PluginArgs& args) {
  Call(javaClass, method, args, engine::JniReturn::Void);
}

bool JvmPlugin::CallBool(std::string_view javaClass, std::string_view method, const PluginArgs& args, bool failure) {
  const auto result = Call(javaClass, method, args, engine::JniReturn::Boolean);
  // The value is read only when the call succeeded; otherwise the caller's failure value is
  // returned.
  return result.ok ? result.value.z == JNI_TRUE : failure;
}

int JvmPlugin::CallInt(std::string_view javaClass, std::string_view method, const PluginArgs& args, int failure) {
  const auto result = Call(javaClass, method, args, engine::JniReturn::Int);
  return result.ok ? static_cast<int>(result.value.i) : failure;
}
