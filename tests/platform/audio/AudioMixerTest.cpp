/*
 * Publishes sources to an AudioMixer and checks the samples it then mixes. Publish hands over what
 * the sources are doing at that moment, so a test changes a source, publishes it, and only then
 * mixes to hear the change. Most tests play a ramp whose sample values give away the frame they
 * were read from, which makes the mixer's cursor visible. The last test publishes and mixes from
 * two threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// Clips and output share this rate by default, so one output frame uses one clip frame.
constexpr int kRate = AudioClip::kRateLow;

// Frames rising from 0 in steps of 0.0001, so each output sample says where it came from.
constexpr int kRampFrames = 8000;
// Takes fractions of a frame too, for samples interpolated between two frames. The whole ramp
// stays below 0.8.
float RampAt(double frame) { return static_cast<float>(0.0001 * frame); }
AudioClip RampClip() {
  std::vector<float> samples(kRampFrames);
  for (int i = 0; i < kRampFrames; ++i) samples[i] = RampAt(i);
  return *AudioClip::FromFloat("ramp", kRate, std::move(samples));
}

AudioClip ConstantClip(float value, std::size_t frames = 4000) {
  return *AudioClip::FromFloat("dc", kRate, std::vector<float>(frames, value));
}

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetStderrEnabled(false); }
  void TearDown() override { Debug::SetStderrEnabled(true); }

  void Publish(std::initializer_list<const AudioSource*> sources) {
    mixer.Publish(std::span<const AudioSource* const>(sources.begin(), sources.size()));
  }
  std::vector<float> Mix(int frames, int channels = 1, int rate = kRate) {
    // Filled with a value no mix produces, so a sample left unwritten, or added to instead of
    // overwritten, stands out.
    std::vector<float> out(static_cast<std::size_t>(frames * channels), -7.0f);
    mixer.Mix(out.data(), frames, channels, rate);
    return out;
  }
  static double SecondsOf(int frames) { return static_cast<double>(frames) / kRate; }

  AudioMixer mixer;
  AudioClip ramp = RampClip();
};

}  // namespace

TEST_F(AudioMixerTest, PlayingSourceIsMixedFromItsPositionAtItsVolume) {
  AudioSource source(&ramp);
  source.SetVolume(0.5f);
  source.Play();
  // Starts at frame 100, so the first output is 0.5 * 0.01 = 0.005.
  source.SetTime(SecondsOf(100));
  Publish({&source});
  const std::vector<float> out = Mix(50);
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(out[i], 0.5f * RampAt(100 + i), 1e-6f) << i;
}

TEST_F(AudioMixerTest, NothingPublishedOrNothingPlayingIsSilence) {
  EXPECT_EQ(Mix(64), std::vector<float>(64, 0.0f));
  AudioSource stopped(&ramp);
  AudioSource paused(&ramp);
  paused.Play();
  // Moves off frame 0, where the ramp is silent anyway, so a paused source that was mixed by
  // mistake would be heard.
  paused.Advance(SecondsOf(10));
  paused.Pause();
  // A null entry is skipped like a source that isn't playing.
  Publish({&stopped, &paused, nullptr});
  EXPECT_EQ(Mix(64), std::vector<float>(64, 0.0f));
}

TEST_F(AudioMixerTest, ResamplesToTheDeviceRateAndFillsEveryChannel) {
  AudioSource source(&ramp);
  source.Play();
  Publish({&source});
  // At twice the clip's rate each output frame moves half a clip frame: output 1 lies between
  // frames 0 and 1.
  const std::vector<float> out = Mix(40, 2, 2 * kRate);
  for (int i = 0; i < 40; ++i) {
    EXPECT_NEAR(out[2 * i], RampAt(i * 0.5), 1e-6f) << i;  // halfway samples interpolate
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
  }
}

TEST_F(AudioMixerTest, NonLoopingVoiceFallsSilentAtTheEndAndLoopingOneWraps) {
  AudioSource once(&ramp);
  once.Play();
  // Ten frames are left, so output 9 is the clip's last frame and silence begins at output 10.
  once.SetTime(SecondsOf(kRampFrames - 10));
  Publish({&once});
  std::vector<float> out = Mix(20);
  EXPECT_NEAR(out[9], RampAt(kRampFrames - 1), 1e-6f);
  for (int i = 10; i < 20; ++i) EXPECT_EQ(out[i], 0.0f) << i;

  AudioSource looping(&ramp);
  looping.SetLoop(true);
  looping.Play();
  // The four outputs read frames 7998, 7999, 0 and 1, with no gap at the wrap.
  looping.SetTime(SecondsOf(kRampFrames - 2));
  Publish({&looping});
  out = Mix(4);
  EXPECT_NEAR(out[0], RampAt(kRampFrames - 2), 1e-6f);
  EXPECT_NEAR(out[1], RampAt(kRampFrames - 1), 1e-6f);
  EXPECT_NEAR(out[2], 0.0f, 1e-6f);
  EXPECT_NEAR(out[3], RampAt(1), 1e-6f);
}

// Between frames the mixer keeps its own cursor; a published position that lags a little
// (the game clock ticks in frames) must not make it jump back and stutter.
TEST_F(AudioMixerTest, KeepsItsOwnCursorUntilTheSourceJumps) {
  AudioSource source(&ramp);
  source.Play();
  Publish({&source});
  Mix(100);
  // The source is now at frame 90 while the mixer has played up to 100; following the source would
  // repeat ten frames.
  source.Advance(SecondsOf(90));
  Publish({&source});
  EXPECT_NEAR(Mix(1)[0], RampAt(100), 1e-6f);

  source.SetTime(SecondsOf(500));  // a seek changes the cue: follow the source
  Publish({&source});
  EXPECT_NEAR(Mix(1)[0], RampAt(500), 1e-6f);

  source.Stop();
  source.Play();  // restarted from 0 at the same spot of the game clock
  Publish({&source});
  EXPECT_NEAR(Mix(1)[0], 0.0f, 1e-6f);
}

TEST_F(AudioMixerTest, SnapsBackWhenItDriftsTooFarFromTheSource) {
  const int limit = static_cast<int>(AudioMixer::kResyncSeconds * kRate);
  ASSERT_LT(limit + 200, kRampFrames);
  AudioSource source(&ramp);
  source.Play();
  Publish({&source});
  Mix(100);
  // The source is limit + 50 frames ahead of the mixer's cursor, just beyond the tolerated drift.
  source.Advance(SecondsOf(100 + limit + 50));  // the game clock ran ahead (a long hitch)
  Publish({&source});
  EXPECT_NEAR(Mix(1)[0], RampAt(100 + limit + 50), 1e-6f);
}

TEST_F(AudioMixerTest, VolumeChangesRampAcrossOneCall) {
  const AudioClip dc = ConstantClip(0.8f);
  AudioSource source(&dc);
  source.Play();
  Publish({&source});
  // Lets the voice play at full volume first, so the next call has a level to ramp down from.
  Mix(64);
  source.SetVolume(0.25f);
  Publish({&source});
  const std::vector<float> out = Mix(64);
  EXPECT_NEAR(out.front(), 0.8f, 0.01f);
  EXPECT_NEAR(out.back(), 0.8f * 0.25f, 0.01f);
  for (int i = 1; i < 64; ++i) EXPECT_LE(out[i], out[i - 1]);
  // The ramp ends with the call that began it; the next one starts at the final level, 0.8 * 0.25
  // = 0.2.
  EXPECT_NEAR(Mix(1)[0], 0.2f, 1e-6f);
}

TEST_F(AudioMixerTest, ReadsSixteenBitClips) {
  // Levels under the mix's limiter, so they come out as read.
  const AudioClip clip = *AudioClip::FromInt16("i16", kRate, {0, 16384, -26214, 26214});
  AudioSource source(&clip);
  source.Play();
  Publish({&source});
  const std::vector<float> out = Mix(5);
  EXPECT_NEAR(out[1], 0.5f, 1e-4f);
  EXPECT_NEAR(out[2], -0.8f, 1e-4f);
  EXPECT_NEAR(out[3], 0.8f, 1e-4f);
  EXPECT_EQ(out[4], 0.0f);
}

TEST_F(AudioMixerTest, SumsVoicesAndDropsVoicesBeyondCapacity) {
  LogCapture capture;
  const AudioClip quiet = ConstantClip(0.01f);
  // One source more than the mixer can hold. The sum of 64 voices is 0.64; a 65th would make it
  // 0.65.
  std::vector<AudioSource> sources(AudioMixer::kMaxVoices + 1, AudioSource(&quiet));
  std::vector<const AudioSource*> pointers;
  for (AudioSource& s : sources) {
    s.Play();
    pointers.push_back(&s);
  }
  mixer.Publish(pointers);
  // The second publish overflows as well, yet the warning must appear only once.
  mixer.Publish(pointers);
  EXPECT_NEAR(Mix(1)[0], 0.01f * AudioMixer::kMaxVoices, 1e-5f);
  EXPECT_EQ(capture.Count("more than 64 sources"), 1);
}

TEST_F(AudioMixerTest, ResetSilencesEverythingUntilTheNextPublish) {
  AudioSource source(&ramp);
  source.Play();
  source.SetTime(SecondsOf(100));
  Publish({&source});
  Mix(10);
  Publish({&source});  // parked, not yet picked up by the audio side
  // Must drop both the voice being played and the published state still waiting, or the old sound
  // would return on the next mix.
  mixer.Reset();
  EXPECT_EQ(Mix(8), std::vector<float>(8, 0.0f));
  Publish({&source});
  // The source never advanced, so it is still at 100; a cursor kept across the reset would stand
  // at 110.
  EXPECT_NEAR(Mix(1)[0], RampAt(100), 1e-6f);  // a fresh voice, from where the source is
}

TEST_F(AudioMixerTest, IgnoresMeaninglessMixRequests) {
  AudioSource source(&ramp);
  source.Play();
  Publish({&source});
  // A missing buffer, or zero frames, channels or rate, must leave the output untouched and not
  // count as mixed time.
  mixer.Mix(nullptr, 10, 1, kRate);
  std::vector<float> out(4, -7.0f);
  mixer.Mix(out.data(), 0, 1, kRate);
  mixer.Mix(out.data(), 4, 0, kRate);
  mixer.Mix(out.data(), 4, 1, 0);
  EXPECT_EQ(out, std::vector<float>(4, -7.0f));
  EXPECT_EQ(mixer.FramesMixed(), 0u);
}

// The audio thread mixes while the main thread publishes; every mixed block must be a
// consistent snapshot (this is what the sanitizer build checks for memory errors).
TEST_F(AudioMixerTest, PublishingWhileAnotherThreadMixesIsSafe) {
  const AudioClip dc = ConstantClip(0.5f, 100000);
  std::vector<AudioSource> sources(8, AudioSource(&dc));
  std::vector<const AudioSource*> pointers;
  for (AudioSource& s : sources) {
    s.SetLoop(true);
    // Eight voices at 0.2 * 0.5 sum to 0.8, so a sample outside 0 to 1 means a block was mixed
    // from inconsistent data.
    s.SetVolume(0.2f);
    s.Play();
    pointers.push_back(&s);
  }
  std::atomic<bool> done{false};
  std::atomic<int> badBlocks{0};
  std::thread audio([&] {
    std::vector<float> out(256);
    while (!done.load()) {
      // 128 stereo frames fill the 256 floats exactly.
      mixer.Mix(out.data(), 128, 2, 44100);
      for (float v : out)
        if (v < 0.0f || v > 1.0f) badBlocks.fetch_add(1);
    }
  });
  for (int frame = 0; frame < 2000; ++frame) {
    for (AudioSource& s : sources) s.Advance(1.0 / 60.0);
    mixer.Publish(pointers);
  }
  while (mixer.FramesMixed() == 0) std::this_thread::yield();
  // Set only after a block has been mixed: the publishing loop can finish before the audio thread
  // starts, and the last check would then find 0 frames.
  done.store(true);
  // The join comes before the mixer, the sources and the clip go out of scope, as the thread uses
  // them.
  audio.join();
  EXPECT_EQ(badBlocks.load(), 0);
  EXPECT_GT(mixer.FramesMixed(), 0u);
}
