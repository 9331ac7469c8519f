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

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/LevelScene.h"
#include "flow/GameMananger.h"
#include "flow/levels/LevelFile.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;

// A fresh data folder for the preferences the crowd reads (the worn skin).
class BenchPrefs {
 public:
  BenchPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "throng-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    engine::PlayerPrefs::Open(path_);
  }
  ~BenchPrefs() {
    engine::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

// The shared template on a straight track long enough for any run, with a pool of `pool`.
std::shared_ptr<const LevelDefinition> BenchLevel(int pool) {
  std::string error;
  const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
  const nlohmann::json overrides = {{"track", {{"points", {{0, 0, 0}, {0, 0, 3000}, {0, 0, 6000}}}}},
                                    {"crowd", {{"initMan", pool}}}};
  LevelLoadResult loaded = ParseLevel(overrides.dump(), "bench.json", levelTemplate);
  if (!loaded.error.empty()) engine::Debug::LogError(loaded.error);
  return loaded.level;
}

// A world with the level scene built and its crowd started with `members` members.
struct CrowdScene {
  CrowdScene(int members, int pool) {
    engine::Debug::SetStderrLevel(engine::LogLevel::Warning);
    world.SetFixedStep(kStep);
    level = BenchLevel(pool);
    BuildLevelScene(world.activeScene(), *level);
    world.Step(kStep);  // the crowd starts with one member
    crowd = CrowedCtrl::Ins;
    crowd->IncreCrowed(members - crowd->GetAmountmanCurr());
    GameMananger::isPauseGame = false;
    GameMananger::isOverGame = false;
  }
  ~CrowdScene() {
    GameMananger::isPauseGame = false;
    GameMananger::isOverGame = false;
    engine::Debug::SetStderrLevel(engine::LogLevel::Debug);
  }

  BenchPrefs prefs;
  engine::World world;
  std::shared_ptr<const LevelDefinition> level;
  CrowedCtrl* crowd = nullptr;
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
