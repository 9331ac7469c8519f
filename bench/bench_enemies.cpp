// Enemy crowds in a level scene built by BuildLevelScene, on the engine's whole frame.
//   BM_CrowdFight/N       a crowd of N meets an enemy crowd of N/2 of another colour: the time of
//                         the whole fight, from the frame it starts to the frame it is won (both
//                         sides walk together and trade members on contact); the scene is built
//                         again between iterations, untimed
//   BM_WaitingCrowds/N    one frame of a level with N enemy crowds of 20 standing far ahead of a
//                         crowd of 100 (their watchers and their standing members' agents)
// Counters: frames per fight, heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"

namespace {

using nlohmann::json;
using bench::kStep;

// `objects` on a straight track, a crowd of `members` in formation, the level started.
struct EnemyScene : bench::BenchScene {
  EnemyScene(const json& objects, int members, float forwardSpeed)
      : BenchScene({{"track", {{"points", {{0, 0, 0}, {0, 0, 3000}}}}},
                    {"crowd", {{"initMan", members + 16}, {"initEffPop", 64}, {"forwardSpeed", forwardSpeed}}},
                    {"objects", objects}}) {
    Grow(members);
    for (int i = 0; i < 30; ++i) world.Step(kStep);  // into formation while the level waits
    Start();
  }
};

void BM_CrowdFight(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const json enemy = {{"kind", "enemyCrowd"}, {"distance", 12}, {"amountEnemy", members / 2}};
  long long frames = 0;
  long long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto scene = std::make_unique<EnemyScene>(json::array({enemy}), members, 8.0f);
      while (!scene->crowd->actionUpdate.IsSet()) scene->world.Step(kStep);
      const long long before = bench::allocations.load();
      state.ResumeTiming();
      int fightFrames = 0;
      while (scene->crowd->actionUpdate.IsSet() && fightFrames < 6000) {
        scene->world.Step(kStep);
        ++fightFrames;
      }
      state.PauseTiming();
      allocs += bench::allocations.load() - before;
      frames += fightFrames;
      if (scene->crowd->GetAmountmanCurr() != members - members / 2)
        state.SkipWithError(("the fight left " + std::to_string(scene->crowd->GetAmountmanCurr())).c_str());
    }
    state.ResumeTiming();
  }
  state.counters["frames/fight"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_CrowdFight)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WaitingCrowds(benchmark::State& state) {
  const int crowds = static_cast<int>(state.range(0));
  json objects = json::array();
  for (int i = 0; i < crowds; ++i)
    objects.push_back({{"kind", "enemyCrowd"}, {"distance", 1000 + 30 * i}, {"amountEnemy", 20}});
  EnemyScene scene(objects, 100, 0.05f);
  for (int i = 0; i < 60; ++i) scene.world.Step(kStep);
  const long long before = bench::allocations.load();
  for (auto _ : state) scene.world.Step(kStep);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WaitingCrowds)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
