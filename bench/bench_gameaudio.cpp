// Per-frame cost of the game's sounds: the audio step over many sources, and a frame in which
// a whole crowd dies in a trap (hundreds of pooled death-sound requests, most of them dropped).
// Counters: allocs_per_frame must read 0.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "audio/AudioMananger.h"
#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

using namespace engine;

namespace {

// A preference store in a fresh temp folder for the length of one benchmark.
class TempPrefs {
 public:
  TempPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "throng-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    PlayerPrefs::Open(path_);
  }
  ~TempPrefs() {
    PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

// Advance and publish `range(0)` looping sources (to a closed output: the mixer's snapshot is
// written, nothing is heard).
static void BM_AudioSystemStep(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  AudioOutput output;
  AudioSystem& system = AudioSystem::Of(world);
  system.SetOutput(&output);
  const auto clips = SoundLibrary::Bank().Clips();
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = GameObject::Create("voice")->AddComponent<AudioSourceComponent>(
        &clips[static_cast<size_t>(i) % clips.size()]);
    source->SetLoop(true);
    source->Play();
  }
  world.Step(0.0f);
  const long long before = bench::allocations.load();
  for (auto _ : state) system.Step();
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
  system.SetOutput(nullptr);
}
BENCHMARK(BM_AudioSystemStep)->Arg(16)->Arg(64)->Arg(512);

// One frame of the game in which `range(0)` members die in a trap: each asks for a member-death
// and a trap-death sound; the pools (10 and 6 copies) play what they can, the rest is dropped.
static void BM_CrowdDiesInATrap(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  TempPrefs prefs;
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  AudioMananger& manager = *CreateAudioMananger(GameSoundSetup());
  world.Step(0.0f);
  const long long before = bench::allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      manager.PlaySoundDie();
      manager.PlaySoundDieTrap();
    }
    world.Step(0.0f);
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CrowdDiesInATrap)->Arg(50)->Arg(300);

BENCHMARK_MAIN();
