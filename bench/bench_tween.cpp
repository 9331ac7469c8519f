// Cost of stepping the tween pool, and proof that a step allocates nothing.
//
//   build/release/bench/bench_tween --benchmark_counters_tabular=true
//
// BM_TweenStep/0: 10,000 local moves (the common case: members, icons, popups).
// BM_TweenStep/1: 10,000 tweens of every kind in turn (move, local move, scale, rotate, jump,
//                 value through a getter and setter).
// Counters: allocs_per_step must read 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kTweens = 10000;

void StartTween(Transform& t, int i, bool mixed, std::vector<float>& values) {
  const glm::vec3 end(static_cast<float>(i % 97), 1.0f, static_cast<float>(i % 31));
  const float duration = 3.0f + static_cast<float>(i % 7);
  Tween tween;
  switch (mixed ? i % 6 : 1) {
    case 0: tween = Tweens::Move(t, end, duration); break;
    case 1: tween = Tweens::LocalMove(t, end, duration); break;
    case 2: tween = Tweens::Scale(t, 2.0f, duration); break;
    case 3: tween = Tweens::Rotate(t, glm::vec3(0.0f, 180.0f, 0.0f), duration); break;
    case 4: tween = Tweens::LocalJump(t, end, 2.0f, 2, duration); break;
    default: {
      float* value = &values[i];
      tween = Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 10.0f, duration);
    }
  }
  tween.SetLoops(-1, LoopType::Yoyo);  // never finishes: every step does full work
}

void BM_TweenStep(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  std::vector<float> values(kTweens, 0.0f);
  const long long setupStart = gAllocations.load();
  TweenSystem& system = TweenSystem::Of(world);
  system.Reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    GameObject* object = GameObject::Create("Tweened");
    StartTween(object->transform(), i, mixed, values);
  }
  system.Advance(1.0f / 60.0f, 1.0f / 60.0f);  // every tween past its start
  // Shows the counter is live: building the scene and the tweens does allocate.
  state.counters["setup_allocs"] = static_cast<double>(gAllocations.load() - setupStart);

  const long long before = gAllocations.load();
  for (auto _ : state) {
    system.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  const long long allocations = gAllocations.load() - before;
  state.counters["tweens"] = static_cast<double>(system.runningCount());
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_TweenStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
