// Frame loop overhead, object churn and copying of templates.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

// Has a per-frame hook that does nothing: the frame loop must still call it.
class IdleUpdater : public Component {
  ENGINE_COMPONENT(IdleUpdater)
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

// No per-frame hook at all.
class IdleData : public Component {
  ENGINE_COMPONENT(IdleData)
 public:
  int value = 0;
};

template <class C>
void LoopWithIdleComponents(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("Idle")->AddComponent<C>();
  for (int i = 0; i < 3; ++i) world.Step(0);  // past Start
  const long long before = bench::allocations.load();
  for (auto _ : state) world.Step(0);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
  Debug::SetStderrEnabled(true);
}

void BM_LoopIdleUpdaters(benchmark::State& state) { LoopWithIdleComponents<IdleUpdater>(state); }
void BM_LoopIdleData(benchmark::State& state) { LoopWithIdleComponents<IdleData>(state); }
BENCHMARK(BM_LoopIdleUpdaters)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopIdleData)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating N objects with a component, then destroying all of them within one frame.
void BM_CreateDestroy(benchmark::State& state) {
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  std::vector<GameObject*> objects(static_cast<size_t>(state.range(0)));
  class Killer : public Component {
    ENGINE_COMPONENT(Killer)
   public:
    std::vector<GameObject*>* victims = nullptr;
    void Update() override {
      for (GameObject* victim : *victims) Destroy(victim);
    }
  };
  GameObject* holder = GameObject::Create("Holder");
  auto* killer = holder->AddComponent<Killer>();
  killer->victims = &objects;
  killer->SetEnabled(false);
  world.Step(0);
  for (auto _ : state) {
    for (auto& object : objects) {
      object = GameObject::Create("Churn");
      object->AddComponent<IdleData>();
    }
    killer->SetEnabled(true);
    world.Step(0);  // Start
    world.Step(0);  // Update destroys them all; freed at the end of the frame
    killer->SetEnabled(false);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateDestroy)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Instantiate20NodeTemplate(benchmark::State& state) {
  World world;
  GameObject* root = GameObject::Create("Template");
  root->AddComponent<IdleData>();
  Transform* parent = &root->transform();
  for (int i = 1; i < 20; ++i) {
    GameObject* node = GameObject::Create("Node", i % 4 == 0 ? &root->transform() : parent);
    node->AddComponent<IdleData>();
    parent = &node->transform();
  }
  root->SetActive(false);
  std::vector<GameObject*> copies;
  copies.reserve(100000);
  for (auto _ : state) copies.push_back(Instantiate(*root));
  // The world frees the copies in one batch when it goes.
}
BENCHMARK(BM_Instantiate20NodeTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
