// Gates and traps in a level scene built by BuildLevelScene, on the engine's whole frame.
//   BM_TrapFieldFrame/N   one World::Step of a level with 60 moving traps (saws and rolling
//                         blocks on paths, spinners, hammers, knives) while a crowd of N runs
//                         on a stretch of its own; the traps' steps and their motions are the
//                         difference from a bare crowd frame (bench_crowd's BM_CrowdFrame)
//   BM_TrapBurst/N        the frame in which one always-active trap opens under a crowd of N
//                         and kills all of them (contact rule, removals, death bursts, sounds);
//                         the crowd is regrown between iterations, untimed
// Counters: heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "level/traps/ObsHole.h"

namespace {

using nlohmann::json;
using bench::kStep;

// 60 moving traps from distance 1000 on: none is near the crowd at the start.
json TrapField() {
  json objects = json::array();
  for (int i = 0; i < 12; ++i) {
    const double at = 1000 + 40.0 * i;
    objects.push_back({{"kind", "saw"}, {"distance", at}, {"path", {{-3, 0, 0}, {3, 0, 0}}}, {"endOfPathInstruction", "Reverse"}});
    objects.push_back({{"kind", "rollBlock"}, {"distance", at + 8}, {"path", {{0, 0, 0}, {0, 0, -6}}}, {"endOfPathInstruction", "Reverse"}});
    objects.push_back({{"kind", "spinner"}, {"distance", at + 16}});
    objects.push_back({{"kind", "hammer"}, {"distance", at + 24}});
    objects.push_back({{"kind", "knife"}, {"distance", at + 32}, {"delay", 0}});
  }
  return objects;
}

// `objects` on a long straight track with the sound manager; the crowd keeps formation but
// hardly moves along the track, so it stays where it is however many frames a benchmark runs.
struct LevelScene : bench::BenchScene {
  LevelScene(const json& objects, int pool)
      : BenchScene({{"track", {{"points", {{0, 0, 0}, {0, 0, 3000}, {0, 0, 6000}}}}},
                    {"crowd", {{"initMan", pool}, {"initEffPop", 64}, {"forwardSpeed", 0.01}}},
                    {"objects", objects}},
                   true) {
    Start();
  }
};

void BM_TrapFieldFrame(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  LevelScene scene(TrapField(), members + 16);
  scene.Grow(members);
  for (int i = 0; i < 240; ++i) scene.world.Step(kStep);  // every trap past its start delay
  const long long before = bench::allocations.load();
  for (auto _ : state) scene.world.Step(kStep);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["members"] = scene.crowd->GetAmountmanCurr();
}
BENCHMARK(BM_TrapFieldFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TrapBurst(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const json hole = {{"kind", "hole"}, {"distance", 2000}, {"radius", 8}, {"typeActiveTrap", "AllawaysActive"}};
  LevelScene scene(json::array({hole}), members + 16);
  ObsHole* trap = scene.world.FindObjectOfType<ObsHole>();
  const glm::vec3 away = trap->transform().position();
  long long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    trap->transform().SetPosition(away);
    GameMananger::isOverGame = false;
    scene.Grow(members);
    for (int i = 0; i < 30; ++i) scene.world.Step(kStep);  // into formation, death bursts back
    trap->transform().SetPosition(scene.crowd->transform().position());
    const long long before = bench::allocations.load();
    state.ResumeTiming();
    scene.world.Step(kStep);
    state.PauseTiming();
    allocs += bench::allocations.load() - before;
    if (scene.crowd->GetAmountmanCurr() != 0) {
      state.SkipWithError(("the trap left " + std::to_string(scene.crowd->GetAmountmanCurr()) + " alive").c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_TrapBurst)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
