// The player's crowd in a level scene built by BuildLevelScene on a long straight track, running
// with the level started (the engine's whole frame: the crowd's routine, animators, navigation,
// trigger contacts, camera).
//   BM_CrowdFrame/N    one World::Step with N members running in formation (after 2 s to settle)
//   BM_CrowdRoutine/N  the crowd's own per-frame routine alone (steering, path step, a destination
//                      for every member) with N members; the rest of each frame runs untimed.
//                      The sizes are the largest crowds the built-in player reaches in the levels.
//   BM_IncreDecre/N    IncreCrowed(N) then DecreCrowed(N) on a crowd of one, with a warm pool and
//                      the rings of an earlier round kept; one frame runs between iterations
//                      (untimed) so that the engine's own bookkeeping catches up as in play
// Counters: heap allocations per frame (BM_CrowdFrame) and per member added or removed
// (BM_IncreDecre); both expected to be 0 once warm.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "crowd/CrowedCtrl.h"

namespace {

using bench::kStep;
constexpr int kSettleFrames = 120;

// The shared template on a straight track long enough for any run, with a pool of `pool`, and
// the level started with `members` members.
struct CrowdScene : bench::BenchScene {
  CrowdScene(int members, int pool)
      : BenchScene({{"track", {{"points", {{0, 0, 0}, {0, 0, 3000}, {0, 0, 6000}}}}}, {"crowd", {{"initMan", pool}}}}) {
    Grow(members);
    Start();
  }
};

void BM_CrowdFrame(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  CrowdScene scene(members, members + 16);
  for (int i = 0; i < kSettleFrames; ++i) scene.world.Step(kStep);
  const long long before = bench::allocations.load();
  for (auto _ : state) scene.world.Step(kStep);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
  state.counters["members"] = scene.crowd->GetAmountmanCurr();
  state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_CrowdRoutine(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  CrowdScene scene(members, members + 16);
  for (int i = 0; i < kSettleFrames; ++i) scene.world.Step(kStep);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.crowd->Update();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    scene.world.Step(kStep);
  }
  state.counters["members"] = scene.crowd->GetAmountmanCurr();
}
BENCHMARK(BM_CrowdRoutine)
    ->Arg(70)->Arg(95)->Arg(155)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_IncreDecre(benchmark::State& state) {
  const int amount = static_cast<int>(state.range(0));
  CrowdScene scene(1, amount + 16);
  CrowedCtrl& crowd = *scene.crowd;
  // One round first: the rings it needs are made once and kept from then on.
  crowd.IncreCrowed(amount);
  crowd.DecreCrowed(amount);
  scene.world.Step(kStep);
  long long increAllocs = 0, decreAllocs = 0;
  for (auto _ : state) {
    const long long start = bench::allocations.load();
    crowd.IncreCrowed(amount);
    const long long grown = bench::allocations.load();
    crowd.DecreCrowed(amount);
    const long long shrunk = bench::allocations.load();
    increAllocs += grown - start;
    decreAllocs += shrunk - grown;
    state.PauseTiming();
    scene.world.Step(kStep);
    state.ResumeTiming();
  }
  const double members = static_cast<double>(state.iterations()) * amount;
  state.counters["incre_allocs/member"] = static_cast<double>(increAllocs) / members;
  state.counters["decre_allocs/member"] = static_cast<double>(decreAllocs) / members;
  state.counters["members_left"] = crowd.GetAmountmanCurr();
  state.SetItemsProcessed(state.iterations() * amount * 2);
}
BENCHMARK(BM_IncreDecre)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
