// Cost of the sound layer: making every game sound at start-up, one audio callback's mix, and
// the main thread's per-frame advance-and-publish of the playing sources.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

using namespace engine;

static void BM_SynthesizeBank(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank;
    benchmark::DoNotOptimize(bank.Clips().data());
  }
}
BENCHMARK(BM_SynthesizeBank)->Unit(benchmark::kMillisecond);

namespace {

// `count` looping sources cycling through the bank's clips, all playing.
std::vector<AudioSource> PlayingSources(const SoundBank& bank, int count) {
  std::vector<AudioSource> sources;
  for (int i = 0; i < count; ++i) {
    AudioSource source(&bank.Clips()[static_cast<std::size_t>(i) % bank.Clips().size()]);
    source.SetLoop(true);
    source.SetVolume(0.3f);
    source.Play();
    sources.push_back(source);
  }
  return sources;
}

std::vector<const AudioSource*> Pointers(const std::vector<AudioSource>& sources) {
  std::vector<const AudioSource*> pointers;
  for (const AudioSource& s : sources) pointers.push_back(&s);
  return pointers;
}

}  // namespace

// One SDL callback: 512 stereo frames at 48 kHz (resampling every clip).
static void BM_MixCallback(benchmark::State& state) {
  const SoundBank bank;
  const auto sources = PlayingSources(bank, static_cast<int>(state.range(0)));
  const auto pointers = Pointers(sources);
  auto mixer = std::make_unique<AudioMixer>();
  mixer->Publish(pointers);
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    mixer->Mix(out.data(), 512, 2, 48000);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixCallback)->Arg(8)->Arg(32)->Arg(64);

// The main thread's share each frame: advance every source and publish the snapshot.
static void BM_AdvanceAndPublish(benchmark::State& state) {
  const SoundBank bank;
  auto sources = PlayingSources(bank, static_cast<int>(state.range(0)));
  const auto pointers = Pointers(sources);
  auto mixer = std::make_unique<AudioMixer>();
  for (auto _ : state) {
    for (AudioSource& s : sources) s.Advance(1.0 / 60.0);
    mixer->Publish(pointers);
  }
}
BENCHMARK(BM_AdvanceAndPublish)->Arg(64);

BENCHMARK_MAIN();
