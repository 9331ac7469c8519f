// The UI framework's hot paths: event dispatch and the main-thread dispatcher's drain.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/scene/World.h"
#include "services/loom/Loom.h"
#include "ui/events/EventDispatcher.h"

using namespace engine;

namespace {

struct Listener {
  long long calls = 0;
  void OnGem() { ++calls; }
};

// One dispatch reaching `range(0)` listeners of GEM_CHANGED.
void BM_DispatchGemChanged(benchmark::State& state) {
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  EventDispatcher& bus = EventDispatcher::Instance();
  for (Listener& listener : listeners) bus.AddListener(EventKey::GEM_CHANGED, PlainCallback{&listener, &Listener::OnGem});
  const long long before = bench::allocations.load();
  for (auto _ : state) bus.Dispatch(EventKey::GEM_CHANGED);
  state.counters["allocs_per_dispatch"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  bus.RemoveListener(EventKey::GEM_CHANGED);
  benchmark::DoNotOptimize(listeners.front().calls);
}
BENCHMARK(BM_DispatchGemChanged)->Arg(1)->Arg(16)->Arg(256);

// A frame whose drain runs `range(0)` queued steps (queued between frames, as plugin callbacks
// would). Allocations are counted for the frame only, not for the queuing.
void BM_LoomDrain(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  Loom* loom = Loom::Instance();
  world.Step(0);
  long long ran = 0;
  LoomAction step = [&ran] { ++ran; };
  long long frameAllocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) loom->QueueOnMainThread(step);
    const long long before = bench::allocations.load();
    state.ResumeTiming();
    world.Step(0);
    frameAllocs += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(frameAllocs) / state.iterations());
  benchmark::DoNotOptimize(ran);
  Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_LoomDrain)->Arg(1)->Arg(64)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
