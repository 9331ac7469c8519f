// Trigger contacts on a long track: N crowd members (plain spheres of radius 0.15) moving forward
// against 300 static box triggers spread over 400 units. One iteration = one contact step.
//   BM_Triggers_Throng/N              the trigger grid
//   BM_Triggers_BruteForce/N          every pair of colliders, same bounds test and narrowphase
//   BM_Triggers_TriggersAgainstAll/N  every trigger against every collider: a stronger reference
// Counters: contacts, enters and exits per step, and heap allocations per step (counted by the
// replaced operator new below; expected 0 once the buffers have grown).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
std::atomic<size_t> gAllocations{0};
}  // namespace

// The replaced pair allocates with malloc and frees with free, which GCC cannot see across them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kTriggers = 300;
constexpr float kTrackLength = 400.0f;
constexpr float kStepForward = 0.05f;  // 3 units per second at 60 frames per second

class Track {
 public:
  Track(int members, engine::Broadphase broadphase) {
    engine::Debug::SetStderrEnabled(false);
    world_.SetFixedStep(1.0f / 60.0f);
    std::mt19937 rng(12345);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int k = 0; k < kTriggers; ++k) {
      engine::GameObject* trap = world_.CreateGameObject("Trap");
      trap->transform().SetPosition({uniform(-2.5f, 2.5f), 0.5f, kTrackLength * (k + 0.5f) / kTriggers});
      auto* box = trap->AddComponent<engine::BoxCollider>();
      box->size = {uniform(1.5f, 4.0f), 1.0f, uniform(0.5f, 2.0f)};
      box->isTrigger = true;
    }
    for (int i = 0; i < members; ++i) {
      engine::GameObject* man = world_.CreateGameObject("Man");
      man->SetLayer(8);
      man->transform().SetPosition({uniform(-3.0f, 3.0f), 0.5f, uniform(0.0f, kTrackLength)});
      man->AddComponent<engine::SphereCollider>()->radius = 0.15f;
      members_.push_back(&man->transform());
    }
    physics_ = &world_.System<engine::PhysicsWorld>();
    physics_->SetBroadphase(broadphase);
    for (int warm = 0; warm < 60; ++warm) Step();
  }
  ~Track() { engine::Debug::SetStderrEnabled(true); }

  void MoveForward() {
    for (engine::Transform* t : members_) {
      glm::vec3 p = t->localPosition();
      p.z += kStepForward;
      if (p.z > kTrackLength) p.z -= kTrackLength;
      t->SetLocalPosition(p);
    }
  }
  void Step() {
    MoveForward();
    physics_->Step();
  }
  engine::PhysicsWorld& physics() { return *physics_; }

 private:
  engine::World world_;
  engine::PhysicsWorld* physics_ = nullptr;
  std::vector<engine::Transform*> members_;
};

void RunTrack(benchmark::State& state, engine::Broadphase broadphase) {
  Track track(static_cast<int>(state.range(0)), broadphase);
  double enters = 0, exits = 0, contacts = 0;
  size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    track.MoveForward();
    const size_t before = gAllocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    track.physics().Step();
    state.PauseTiming();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    const engine::ContactStepStats& stats = track.physics().lastStepStats();
    enters += static_cast<double>(stats.enters);
    exits += static_cast<double>(stats.exits);
    contacts += static_cast<double>(stats.contacts);
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["contacts"] = contacts / steps;
  state.counters["enters"] = enters / steps;
  state.counters["exits"] = exits / steps;
  state.counters["allocs/step"] = static_cast<double>(allocations) / steps;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Triggers_Throng(benchmark::State& state) { RunTrack(state, engine::Broadphase::TriggerGrid); }
void BM_Triggers_BruteForce(benchmark::State& state) { RunTrack(state, engine::Broadphase::AllPairs); }
void BM_Triggers_TriggersAgainstAll(benchmark::State& state) {
  RunTrack(state, engine::Broadphase::TriggersAgainstAll);
}

BENCHMARK(BM_Triggers_Throng)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Triggers_BruteForce)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Triggers_TriggersAgainstAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Rebuilding the trigger grid when one trigger moves, as a level with a saw or a walking enemy
// does every step: N small triggers (0.5 wide) and N / 8 track-wide ones (9 x 3), so most
// items cover a few cells and the wide ones a few hundred.
void BM_TriggerGridRebuild(benchmark::State& state) {
  const int small = static_cast<int>(state.range(0));
  std::vector<uint32_t> ids;
  std::vector<engine::Aabb> bounds;
  for (int i = 0; i < small + small / 8; ++i) {
    const float z = 6.0f * static_cast<float>(i);
    const glm::vec3 half = i < small ? glm::vec3(0.25f, 0.5f, 0.25f) : glm::vec3(4.5f, 0.5f, 1.5f);
    const glm::vec3 centre(i < small ? static_cast<float>(i % 5) - 2.0f : 0.0f, 0.5f, z);
    ids.push_back(static_cast<uint32_t>(i));
    bounds.push_back({centre - half, centre + half});
  }
  engine::TriggerGrid grid;
  float shift = 0.0f;
  for (auto _ : state) {
    shift = shift > 1.0f ? 0.0f : shift + 0.01f;
    bounds[0].min.x = -0.25f + shift;
    bounds[0].max.x = 0.25f + shift;
    grid.Build(ids.data(), bounds.data(), bounds.size(), 0.15f);
    benchmark::DoNotOptimize(grid.itemCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bounds.size()));
}
BENCHMARK(BM_TriggerGridRebuild)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
