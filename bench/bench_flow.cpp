// Level manager costs. Every frame the timed-reward clock reads the stored record, sets its
// elapsed time and writes it back to the preference store (one SQLite commit, no disk sync).
// BM_TimedRewardFrame measures such a frame of a world holding only the manager;
// BM_TimedRewardFrameSynced adds a disk sync (PlayerPrefs::Save) to every frame, the cost the
// manager avoids by leaving the sync to claims, level ends, pause and quit. The store lives in
// a fresh folder under $THRONG_BENCH_DIR (default: the system temp folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "flow/GameMananger.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

class ManagerWorld {
 public:
  ManagerWorld() {
    engine::Debug::SetStderrEnabled(false);
    const char* root = std::getenv("THRONG_BENCH_DIR");
    std::string pattern =
        ((root != nullptr && *root != '\0') ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
        "throng-bench-flow-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    engine::PlayerPrefs::Open(folder_);
    world_.SetFixedStep(1.0f / 60.0f);
    engine::GameObject* object = engine::GameObject::Create("GameMananger");
    object->SetActive(false);
    auto* manager = object->AddComponent<GameMananger>();
    for (int day = 0; day <= 10; ++day) manager->timeRewards.push_back({day, 100, 200, 300, 0.0f, 0});
    manager->cfgLevel.rewardRunner = {{1, 50, 1}};
    object->SetActive(true);
    // The first frame loads a level scene; there is none in this world, so it only logs.
    world_.Step(0.0f);
  }
  ~ManagerWorld() {
    if (GameMananger::Ins) engine::Destroy(&GameMananger::Ins->gameObject());
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    engine::Debug::SetStderrEnabled(true);
  }
  engine::World& world() { return world_; }

 private:
  std::filesystem::path folder_;
  engine::World world_;
};

void RunFrames(benchmark::State& state, bool syncEveryFrame) {
  ManagerWorld setup;
  const long long before = bench::allocations.load();
  for (auto _ : state) {
    setup.world().Step(0.0f);
    if (syncEveryFrame) engine::PlayerPrefs::Save();
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// The same world without the manager: the frame loop's own cost.
void BM_EmptyFrame(benchmark::State& state) {
  engine::World world;
  world.SetFixedStep(1.0f / 60.0f);
  for (auto _ : state) world.Step(0.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_TimedRewardFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_TimedRewardFrame)->Unit(benchmark::kMicrosecond);

void BM_TimedRewardFrameSynced(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_TimedRewardFrameSynced)->Unit(benchmark::kMicrosecond);

// One claim of the day: record read, coins added, record written, disk sync.
void BM_TimedRewardClaim(benchmark::State& state) {
  ManagerWorld setup;
  for (auto _ : state) {
    engine::PlayerPrefs::SetString(GameMananger::KEY_Reward_Time,
                                   TimeReward{1, 100, 200, 300, 0.0f, 0}.ToJson());
    GameMananger::actionGetReward.Raise();
  }
}
BENCHMARK(BM_TimedRewardClaim)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
