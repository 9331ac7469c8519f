/*
 * Finds, loads and starts the Java VM of the process and hands threads their JNI environment.
 * Start goes from cheap to costly: the cached pointer, a VM already in the process, then a loaded
 * libjvm and a new VM. The pointer, the library handle and the first failure are kept in file-wide
 * variables under one mutex. Env goes through Running and does not start a VM itself, so on a
 * desktop Start has to come first.
 */
#include "platform/jni/JavaVm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

using CreateVmFn = jint(JNICALL*)(JavaVM**, void**, void*);
using CreatedVmsFn = jint(JNICALL*)(JavaVM**, jsize, jsize*);

// Not recursive: Running and Start both take it, so neither may call the other.
std::mutex vmLock;
JavaVM* vm = nullptr;        // guarded by vmLock for writes
bool startFailed = false;    // guarded by vmLock
std::string startError;      // guarded by vmLock
void* libjvm = nullptr;      // guarded by vmLock

std::optional<fs::path> JavaOnPath() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::stringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    std::error_code ec;
    const fs::path java = fs::path(folder) / "java";
    if (fs::is_regular_file(java, ec) || fs::is_symlink(java, ec)) {
      // Resolving links leads from something like /usr/bin/java to the real installation, where
      // libjvm lies. A dangling link sets `ec`, and the search moves on to the next folder.
      const fs::path real = fs::canonical(java, ec);
      if (!ec) return real;
    }
  }
  return std::nullopt;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// libjvm of the VM that `dlopen` already has (the process was linked with it), if any.
CreatedVmsFn FindCreatedVms(void* library) {
  // Without a handle, RTLD_DEFAULT searches what the process has already loaded, so nothing new is
  // loaded just to look.
  return reinterpret_cast<CreatedVmsFn>(dlsym(library ? library : RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
}

JavaVM* FirstCreatedVm(CreatedVmsFn createdVms) {
  if (!createdVms) return nullptr;
  JavaVM* found = nullptr;
  jsize count = 0;
  // The call can succeed with a count of 0, so the status alone does not prove that a VM exists.
  if (createdVms(&found, 1, &count) == JNI_OK && count > 0) return found;
  return nullptr;
}

}  // namespace

std::optional<fs::path> LocateLibJvm(std::string& tried) {
  std::vector<fs::path> candidates;
  // An empty JAVA_HOME counts as unset; otherwise the candidate would be a path relative to the
  // working directory.
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) candidates.push_back(fs::path(home) / "lib/server/libjvm.so");
  // Two steps up leave the bin folder: /opt/jdk/bin/java gives /opt/jdk/lib/server/libjvm.so.
  if (auto java = JavaOnPath()) candidates.push_back(java->parent_path().parent_path() / "lib/server/libjvm.so");
  candidates.emplace_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
  tried.clear();
  for (const fs::path& candidate : candidates) {
    if (Exists(candidate)) return candidate;
    if (!tried.empty()) tried += ", ";
    tried += candidate.string();
  }
  return std::nullopt;
}

JavaVM* JavaVm::Running() {
  std::lock_guard lock(vmLock);
  // A null result is not final: the next call looks again and finds a VM that a host has created
  // since.
  if (!vm) vm = FirstCreatedVm(FindCreatedVms(libjvm));
  return vm;
}

JavaVM* JavaVm::Start(const std::vector<std::string>& options, std::string& error) {
  std::lock_guard lock(vmLock);
  if (vm) return vm;
  if (startFailed) {
    error = startError;
    return nullptr;
  }
  // Records the failure so that later calls repeat the same error. A VM that Running finds
  // afterwards still wins, because Start tests `vm` first.
  auto fail = [&](std::string why) -> JavaVM* {
    startFailed = true;
    startError = std::move(why);
    error = startError;
    return nullptr;
  };
  if ((vm = FirstCreatedVm(FindCreatedVms(nullptr)))) return vm;
  std::string tried;
  const auto library = LocateLibJvm(tried);
  if (!library) return fail("no libjvm.so found (looked at " + tried + "); set JAVA_HOME");
  libjvm = dlopen(library->c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!libjvm) return fail(std::string("cannot load ") + library->string() + ": " + dlerror());
  if ((vm = FirstCreatedVm(FindCreatedVms(libjvm)))) return vm;
  auto create = reinterpret_cast<CreateVmFn>(dlsym(libjvm, "JNI_CreateJavaVM"));
  if (!create) return fail(library->string() + " has no JNI_CreateJavaVM");

  std::vector<JavaVMOption> vmOptions;
  // These are borrowed pointers into `options`, which outlives the create call below.
  for (const std::string& option : options) vmOptions.push_back({const_cast<char*>(option.c_str()), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes the start fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  const jint status = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (status != JNI_OK) {
    // Null must keep meaning "no VM", whatever the failed call wrote here.
    vm = nullptr;
    return fail("the Java VM did not start (JNI status " + std::to_string(status) + ")");
  }
  Debug::Log("Java VM started from " + library->string());
  return vm;
}

JNIEnv* JavaVm::Env() {
  JavaVM* running = Running();
  if (!running) return nullptr;
  JNIEnv* env = nullptr;
  const jint status = running->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) return nullptr;
  // A daemon thread does not hold up the VM's shutdown, so it need not detach first.
  if (running->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  return env;
}

}  // namespace engine
