#pragma once
// The process's one Java virtual machine, reached through JNI. On a desktop it is started
// in-process from libjvm (found by LocateLibJvm, loaded only when first needed); where a VM
// already runs (Android, or an embedding host) that one is used.
//
// A process can start at most one VM and never a second after it ends, so the VM, once up,
// lives until the process exits. Threads: Env() may be called from any thread.
#include <jni.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// libjvm.so: $JAVA_HOME/lib/server, else beside the `java` program found on PATH (links
// resolved), else /usr/lib/jvm/default-java/lib/server. nullopt when none exists; `tried`
// lists the places looked at.
std::optional<std::filesystem::path> LocateLibJvm(std::string& tried);

class JavaVm {
 public:
  // The VM already running in this process, or nullptr.
  static JavaVM* Running();
  // The running VM, else one started with `options` (such as "-Djava.class.path=DIR").
  // nullptr with `error` set when no libjvm is found or the VM refuses to start; later calls
  // then fail the same way without trying again.
  static JavaVM* Start(const std::vector<std::string>& options, std::string& error);
  // The calling thread's JNI environment, attaching the thread as a daemon when it is not yet
  // attached; nullptr when no VM runs.
  static JNIEnv* Env();
};

}  // namespace engine
