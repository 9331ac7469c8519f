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
//   BM_Burst/N         a gate of +N on a running crowd of one: IncreCrowed(N) and the frame that
//                      follows, timed together (the gate's frame); peak_heap_MB is the most heap
//                      held above what was held before the gate, during that frame; incre_ms
//                      the part of the time spent in IncreCrowed itself; first_ms the first
//                      iteration alone (the level's first gate that size, which also makes the
//                      formation's slots; later ones reuse them). Between iterations (untimed)
//                      the N members go again and the crowd settles: decre_ms is that loss
//                      (DecreCrowed(N), a gate of -N) with the frame that follows.
//   BM_FormationRetake/N  the formation's own part of a gate of +N on a crowd of one: the rings
//                      for N, made and dropped before, taken again and laid out (AddCrowned
//                      until there is room for N), with no member handed out; before each round
//                      (untimed) the rings are dropped and the caches flushed, as the frames
//                      between two big gates leave them
//   BM_MembershipChange/N  on a running crowd of N: IncreCrowed(1) (a +1 gate) and RemoveMan of
//                      that member (a trap kill), timed together; no frame runs in between
//   BM_MemberHeap      heap bytes and allocations per member: IncreCrowed(1000) with an empty
//                      pool (every member is made), counted by the allocation counter
// Counters: heap allocations per frame (BM_CrowdFrame) and per member added or removed
// (BM_IncreDecre); both expected to be 0 once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/PathFollower.h"

namespace {

using bench::kStep;
constexpr int kSettleFrames = 120;

// The shared template on a straight track long enough for any run, with a pool of `pool`, and
// the level started with `members` members. The crowd starts kStartDistance along the track, so
// a large formation has ground behind it as it would after the gates that made it.
constexpr float kStartDistance = 300.0f;
struct CrowdScene : bench::BenchScene {
  CrowdScene(int members, int pool)
      : BenchScene({{"track", {{"points", {{0, 0, 0}, {0, 0, 3000}, {0, 0, 6000}}}}}, {"crowd", {{"initMan", pool}}}}) {
    crowd->pathFollower->distanceTravelled = kStartDistance;
    crowd->pathFollower->PlaceOnPath();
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
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

void BM_Burst(benchmark::State& state) {
  const int amount = static_cast<int>(state.range(0));
  CrowdScene scene(1, amount + 16);
  CrowedCtrl& crowd = *scene.crowd;
  for (int i = 0; i < kSettleFrames; ++i) scene.world.Step(kStep);
  double peak = 0.0, increSeconds = 0.0, firstSeconds = -1.0, lossSeconds = 0.0;
  for (auto _ : state) {
    const long long heldBefore = bench::liveBytes.load();
    bench::ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    crowd.IncreCrowed(amount);
    const auto grown = std::chrono::steady_clock::now();
    scene.world.Step(kStep);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (firstSeconds < 0.0) firstSeconds = std::chrono::duration<double>(end - start).count();
    increSeconds += std::chrono::duration<double>(grown - start).count();
    peak = std::max(peak, static_cast<double>(bench::peakBytes.load() - heldBefore));
    const auto lossStart = std::chrono::steady_clock::now();
    crowd.DecreCrowed(amount);
    scene.world.Step(kStep);
    lossSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - lossStart).count();
    for (int i = 1; i < kSettleFrames; ++i) scene.world.Step(kStep);
  }
  state.counters["decre_ms"] = lossSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["peak_heap_MB"] = peak / (1024.0 * 1024.0);
  state.counters["incre_ms"] = increSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["first_ms"] = firstSeconds * 1000.0;
  state.counters["members_left"] = crowd.GetAmountmanCurr();
}
BENCHMARK(BM_Burst)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormationRetake(benchmark::State& state) {
  const int amount = static_cast<int>(state.range(0));
  CrowdScene scene(1, amount + 16);
  CrowedCtrl& crowd = *scene.crowd;
  std::vector<unsigned char> flush(size_t{64} << 20);  // twice the last-level cache
  unsigned char round = 0;
  while (crowd.GetMaxAmountManCurr() <= amount) crowd.AddCrowned();  // the rings' first layout
  for (auto _ : state) {
    crowd.ClearCrowed();
    std::fill(flush.begin(), flush.end(), ++round);
    benchmark::DoNotOptimize(flush.data());
    const auto start = std::chrono::steady_clock::now();
    while (crowd.GetMaxAmountManCurr() <= amount) crowd.AddCrowned();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["rings"] = static_cast<double>(crowd.allCircleMan.size());
}
BENCHMARK(BM_FormationRetake)->Arg(10000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MembershipChange(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  CrowdScene scene(members, members + 16);
  CrowedCtrl& crowd = *scene.crowd;
  for (int i = 0; i < kSettleFrames; ++i) scene.world.Step(kStep);
  for (auto _ : state) {
    crowd.IncreCrowed(1);
    crowd.RemoveMan(crowd.allMan.back().get());
  }
  state.counters["members"] = crowd.GetAmountmanCurr();
}
BENCHMARK(BM_MembershipChange)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MemberHeap(benchmark::State& state) {
  constexpr int kMembers = 1000;
  double bytes = 0.0, allocations = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CrowdScene scene(1, 0);
      const long long heldBefore = bench::liveBytes.load();
      const long long allocationsBefore = bench::allocations.load();
      state.ResumeTiming();
      scene.Grow(kMembers + 1);
      state.PauseTiming();
      bytes = static_cast<double>(bench::liveBytes.load() - heldBefore) / kMembers;
      allocations = static_cast<double>(bench::allocations.load() - allocationsBefore) / kMembers;
    }
    state.ResumeTiming();
  }
  state.counters["heap_bytes/member"] = bytes;
  state.counters["allocs/member"] = allocations;
}
BENCHMARK(BM_MemberHeap)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
