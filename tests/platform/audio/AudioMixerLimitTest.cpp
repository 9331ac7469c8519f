// The mix of many voices stays under full scale, while one sound alone passes untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kBlock = 512;  // frames per device callback, as SDL asks for them

AudioClip Constant(float value, int frames = kDeviceRate) {
  return *AudioClip::FromFloat("dc", kDeviceRate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

AudioClip Sine(float amplitude, float hz, int frames = kDeviceRate) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kDeviceRate);
  return *AudioClip::FromFloat("sine", kDeviceRate, std::move(samples));
}

float PeakOf(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

class AudioMixerLimit : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetStderrEnabled(false); }
  void TearDown() override { Debug::SetStderrEnabled(true); }

  void Publish(const std::vector<AudioSource>& sources) {
    std::vector<const AudioSource*> pointers;
    for (const AudioSource& s : sources) pointers.push_back(&s);
    mixer.Publish(pointers);
  }
  // Mono output of `frames` frames, mixed in device-sized blocks of stereo.
  std::vector<float> Mix(int frames) {
    std::vector<float> mono;
    std::vector<float> block(kBlock * 2);
    for (int done = 0; done < frames; done += kBlock) {
      const int count = std::min(kBlock, frames - done);
      mixer.Mix(block.data(), count, 2, kDeviceRate);
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(block[2 * i], block[2 * i + 1]);
        mono.push_back(block[2 * i]);
      }
    }
    return mono;
  }

  AudioMixer mixer;
};

}  // namespace

// Every sound of the game, played alone at full volume, comes out sample for sample as made.
TEST_F(AudioMixerLimit, EveryGameSoundAloneKeepsItsExactLevel) {
  for (const AudioClip& clip : SoundLibrary::Bank().Clips()) {
    AudioMixer alone;
    AudioSource source(&clip);
    source.Play();
    const AudioSource* pointer = &source;
    alone.Publish({&pointer, 1});
    const int frames = static_cast<int>(clip.FrameCount());
    std::vector<float> out(static_cast<std::size_t>(frames));
    alone.Mix(out.data(), frames, 1, clip.SampleRate());
    const std::vector<float> made = clip.ToFloat();
    float largestDifference = 0.0f;
    for (int i = 0; i < frames; ++i) largestDifference = std::max(largestDifference, std::fabs(out[i] - made[i]));
    EXPECT_LT(largestDifference, 1e-6f) << clip.Name();
    EXPECT_GT(PeakOf(out), 0.3f) << clip.Name();
  }
}

// Sums far above full scale, of either sign, steady or waving, with every voice starting in
// the same frame: the mix never reaches ±1 and still plays loud.
struct LoudSum {
  const char* name;
  int voices;
  float level;  // each voice's peak (negative: a negative constant)
  float hz;     // 0: a constant
};

class LoudSums : public AudioMixerLimit, public ::testing::WithParamInterface<LoudSum> {};

TEST_P(LoudSums, NeverReachFullScaleAndStayLoud) {
  const LoudSum& sum = GetParam();
  const AudioClip clip = sum.hz > 0.0f ? Sine(sum.level, sum.hz) : Constant(sum.level);
  std::vector<AudioSource> sources(static_cast<std::size_t>(sum.voices), AudioSource(&clip));
  for (AudioSource& s : sources) s.Play();
  Publish(sources);
  const std::vector<float> out = Mix(kDeviceRate / 2);
  EXPECT_LT(PeakOf(out), 1.0f);
  EXPECT_LE(PeakOf(out), AudioMixer::kCeiling + 1e-6f);
  EXPECT_GT(PeakOf(out, out.size() / 2), AudioMixer::kLimitFrom) << "squeezed far below the ceiling";
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, LoudSums,
    ::testing::Values(LoudSum{"TwoFullScale", 2, 0.89f, 0.0f}, LoudSum{"ThreeNegative", 3, -0.89f, 0.0f},
                      LoudSum{"FourSines", 4, 0.89f, 440.0f}, LoudSum{"LowSines", 16, 0.6f, 55.0f},
                      LoudSum{"AllVoices", AudioMixer::kMaxVoices, 0.89f, 0.0f}),
    [](const ::testing::TestParamInfo<LoudSum>& info) { return std::string(info.param.name); });

// The loudest moment of a level, on the game's own sounds: the crowd's footsteps, a gate, a
// fight blow and the pooled deaths starting a few milliseconds apart, all at full volume.
TEST_F(AudioMixerLimit, TheGamesLoudestMomentNeverReachesFullScale) {
  const SoundBank& bank = SoundLibrary::Bank();
  std::vector<AudioSource> sources;
  AudioSource footsteps(bank.Find("footstep3"));
  footsteps.SetLoop(true);
  footsteps.SetVolume(0.6f);
  footsteps.Play();
  sources.push_back(footsteps);
  for (const char* name : {"PortRight", "TrapBoss 1", "giant"}) {
    AudioSource once(bank.Find(name));
    once.Play();
    sources.push_back(once);
  }
  std::vector<float> out;
  for (int step = 0; step < 20; ++step) {  // a new death every block, ~12 ms apart
    if (sources.size() < AudioMixer::kMaxVoices) {
      AudioSource death(bank.Find("pop"));
      death.Play();
      sources.push_back(death);
    }
    Publish(sources);
    const std::vector<float> block = Mix(kBlock);
    out.insert(out.end(), block.begin(), block.end());
    for (AudioSource& s : sources) s.Advance(static_cast<double>(kBlock) / kDeviceRate);
  }
  EXPECT_LT(PeakOf(out), 1.0f);
  EXPECT_GT(PeakOf(out), AudioMixer::kLimitFrom);
}

// Once a loud moment is over, a sound still playing returns to its own level within a
// fraction of a second, rising smoothly (no jump) as the limiter lets go.
TEST_F(AudioMixerLimit, AfterALoudMomentAQuietSoundReturnsSmoothlyToItsLevel) {
  const AudioClip steady = Constant(0.5f, 2 * kDeviceRate);
  const AudioClip burst = Constant(0.89f, kDeviceRate / 10);
  std::vector<AudioSource> sources{AudioSource(&steady)};
  for (int i = 0; i < 8; ++i) sources.emplace_back(&burst);
  for (AudioSource& s : sources) s.Play();
  Publish(sources);
  const std::vector<float> out = Mix(kDeviceRate);
  const std::size_t burstEnd = kDeviceRate / 10;
  EXPECT_LT(PeakOf(out, 0, burstEnd), 1.0f);
  for (std::size_t i = burstEnd + 1; i < out.size(); ++i) {
    ASSERT_GE(out[i], out[i - 1] - 1e-6f) << i;
    ASSERT_LT(out[i] - out[i - 1], 0.01f) << i;
  }
  const std::size_t recovered = burstEnd + static_cast<std::size_t>(kDeviceRate * 0.5);
  for (std::size_t i = recovered; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.5f) << i;
}

// Under a steady loud sum the gain holds still: each cycle's peak is the same (no pumping).
TEST_F(AudioMixerLimit, ASteadyLoudSumIsHeldAtASteadyLevel) {
  const AudioClip tone = Sine(0.89f, 220.0f);
  std::vector<AudioSource> sources(3, AudioSource(&tone));
  for (AudioSource& s : sources) s.Play();
  Publish(sources);
  const std::vector<float> out = Mix(kDeviceRate / 2);
  const std::size_t cycle = kDeviceRate / 220 + 1;
  float lowest = 1.0f, highest = 0.0f;
  for (std::size_t from = kDeviceRate / 10; from + cycle <= out.size(); from += cycle) {
    const float peak = PeakOf(out, from, from + cycle);
    lowest = std::min(lowest, peak);
    highest = std::max(highest, peak);
  }
  EXPECT_LT(highest - lowest, 0.01f);
  EXPECT_GT(lowest, AudioMixer::kLimitFrom);
}
