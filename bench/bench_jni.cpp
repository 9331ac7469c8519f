// The cost of one plugin call through the JNI bridge into a real in-process Java VM (static
// methods of the test classes), next to the same call through the desktop stand-in, and the
// memory a JNI bridge holds while nothing has called it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "services/plugin/desktop/DesktopPlugin.h"
#include "services/plugin/jvm/JvmPlugin.h"

namespace {

constexpr std::string_view kAds = PluginBridge::kAdsHelperClass;

JvmPlugin& Bridge() {
  static JvmPlugin bridge({"-Djava.class.path=" THRONG_JAVA_BENCH_CLASSPATH});
  static const bool started = [] {
    engine::Debug::SetStderrEnabled(false);
    return bridge.EnsureVm();
  }();
  (void)started;
  return bridge;
}

void BM_JniCallIntArgIntAnswer(benchmark::State& state) {
  JvmPlugin& bridge = Bridge();
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(value = bridge.CallInt(kAds, "echo", {value + 1}, -1));
  if (value < 0) state.SkipWithError("the call failed");
}
BENCHMARK(BM_JniCallIntArgIntAnswer);

void BM_JniCallTextArg(benchmark::State& state) {
  JvmPlugin& bridge = Bridge();
  const PluginArgs args{std::string("Level 12")};
  for (auto _ : state) bridge.CallVoid(kAds, "touch", args);
}
BENCHMARK(BM_JniCallTextArg);

void BM_DesktopCallIntAnswer(benchmark::State& state) {
  DesktopPlugin desktop({}, {});
  for (auto _ : state) benchmark::DoNotOptimize(desktop.CallInt(kAds, "getStatusGift", {4}, -1));
}
BENCHMARK(BM_DesktopCallIntAnswer);

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// Heap bytes and object size of a bridge that was made but never called (no VM is started),
// and, for scale, what starting the VM costs the process.
void BM_JvmBridgeMemoryUnused(benchmark::State& state) {
  size_t heap = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto bridge = std::make_unique<JvmPlugin>(std::vector<std::string>{"-Djava.class.path=" THRONG_JAVA_BENCH_CLASSPATH});
    heap = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(bridge.get());
  }
  state.counters["heap_bytes"] = static_cast<double>(heap);
  state.counters["object_bytes"] = static_cast<double>(sizeof(JvmPlugin));
  const long before = ResidentKiB();
  Bridge();
  state.counters["vm_started_rss_kib"] = static_cast<double>(ResidentKiB() - before);
}
BENCHMARK(BM_JvmBridgeMemoryUnused)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
