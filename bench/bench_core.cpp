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

// Lookups by type, as a game does every frame: a scene of `range(0)` active objects, each with
// one of several component types three levels deep, most of which are not the one looked for.
class Part : public Component {
 public:
  int value = 0;
};
class Trap : public Part {};
class Gate : public Part {
  ENGINE_COMPONENT(Gate)
};
class Hammer : public Trap {
  ENGINE_COMPONENT(Hammer)
};
class Knife : public Trap {
  ENGINE_COMPONENT(Knife)
};
class Figure : public Part {
  ENGINE_COMPONENT(Figure)
};

GameObject* FillLookupScene(int objects) {
  GameObject* level = GameObject::Create("Level");
  for (int i = 0; i < objects; ++i) {
    GameObject* object = GameObject::Create("Thing", &level->transform());
    switch (i % 8) {
      case 0: object->AddComponent<Gate>(); break;
      case 1: object->AddComponent<Hammer>(); break;
      case 2: object->AddComponent<Knife>(); break;
      default: object->AddComponent<Figure>(); break;
    }
    object->AddComponent<IdleData>();
  }
  return level;
}

// Three lookups over the whole scene, as the autopilot reads the track each frame; with
// range(1) set, an object is deactivated and activated again before each round, as when
// members come and go every frame.
void BM_FindObjectsOfType(benchmark::State& state) {
  World world;
  GameObject* level = FillLookupScene(static_cast<int>(state.range(0)));
  GameObject* changing = &level->transform().children().back()->gameObject();
  const bool change = state.range(1) != 0;
  size_t found = 0;
  for (auto _ : state) {
    if (change) {
      changing->SetActive(false);
      changing->SetActive(true);
    }
    found += world.FindObjectsOfType<Gate>().size();
    found += world.FindObjectsOfType<Trap>().size();
    found += world.FindObjectsOfType<Knife>().size();
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_FindObjectsOfType)->ArgsProduct({{300, 3000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// GetComponent of a type the object does not have (the costly case of a cast) and of one it has.
void BM_GetComponent(benchmark::State& state) {
  World world;
  GameObject* object = GameObject::Create("Thing");
  object->AddComponent<IdleData>();
  object->AddComponent<Figure>();
  object->AddComponent<Hammer>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(object->GetComponent<Gate>());
    benchmark::DoNotOptimize(object->GetComponent<Trap>());
  }
}
BENCHMARK(BM_GetComponent);

}  // namespace

BENCHMARK_MAIN();
