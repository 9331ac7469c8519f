#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// Chooses SDL's audio driver for one test and puts the previous choice back afterwards.
class AudioOutputTest : public ::testing::Test {
 protected:
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void SetUp() override {
    if (const char* value = std::getenv("SDL_AUDIODRIVER")) saved_ = value;
    Debug::SetStderrEnabled(false);
  }
  void TearDown() override {
    if (saved_)
      setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    Debug::SetStderrEnabled(true);
  }

  // Plays, loops and stops two identical sources over two seconds of frames; only `heard`
  // is published to the output. Their states must agree after every frame.
  void ExpectSameStateWithAndWithoutOutput(AudioOutput& output) {
    const AudioClip clip =
        *AudioClip::FromFloat("beep", AudioClip::kRateHigh, std::vector<float>(22050, 0.1f));
    AudioSource heard(&clip), unheard(&clip);
    const AudioSource* published[] = {&heard};
    for (int frame = 0; frame < 120; ++frame) {
      for (AudioSource* s : {&heard, &unheard}) {
        if (frame == 0) s->Play();
        if (frame == 40) {
          s->SetLoop(true);
          s->Play();
        }
        if (frame == 90) s->Pause();
        if (frame == 100) s->UnPause();
        s->Advance(1.0 / 60.0);
      }
      output.Publish(published);
      ASSERT_EQ(heard.IsPlaying(), unheard.IsPlaying()) << frame;
      ASSERT_EQ(heard.Time(), unheard.Time()) << frame;
    }
    EXPECT_TRUE(heard.IsPlaying());
    output.StopAll();  // `clip` dies next; the audio thread must let go of it first
  }

  // Waits (bounded) until the audio thread has mixed more than `frames` frames in total.
  static bool WaitForMixedFrames(const AudioOutput& output, uint64_t frames) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output.Mixer().FramesMixed() <= frames) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::optional<std::string> saved_;
};

}  // namespace

TEST_F(AudioOutputTest, OpensTheDummyDeviceAndMixesOnItsThread) {
  UseDriver("dummy");
  LogCapture capture;
  AudioOutput output;
  ASSERT_TRUE(output.Open());
  EXPECT_TRUE(output.IsOpen());
  EXPECT_GT(output.SampleRate(), 0);
  EXPECT_TRUE(output.Channels() == 1 || output.Channels() == 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "device open"));
  ExpectSameStateWithAndWithoutOutput(output);
  EXPECT_TRUE(WaitForMixedFrames(output, 0)) << "SDL's audio thread never asked for samples";
  output.Close();
  EXPECT_FALSE(output.IsOpen());
  EXPECT_EQ(output.SampleRate(), 0);
}

TEST_F(AudioOutputTest, WithoutADriverItRunsSilentlyAndSourcesBehaveTheSame) {
  UseDriver("no_such_driver");
  LogCapture capture;
  AudioOutput output;
  EXPECT_FALSE(output.Open());
  EXPECT_FALSE(output.IsOpen());
  EXPECT_TRUE(capture.Contains(LogLevel::Debug, "running silent"));
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, ""));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, ""));
  ExpectSameStateWithAndWithoutOutput(output);
  EXPECT_EQ(output.Mixer().FramesMixed(), 0u);
}

TEST_F(AudioOutputTest, NeverOpenedBehavesLikeNoDevice) {
  AudioOutput output;
  ExpectSameStateWithAndWithoutOutput(output);
  output.Close();  // harmless when closed
  EXPECT_FALSE(output.IsOpen());
}

TEST_F(AudioOutputTest, OpenTwiceKeepsOneDeviceAndReopensAfterClose) {
  UseDriver("dummy");
  AudioOutput output;
  ASSERT_TRUE(output.Open());
  EXPECT_TRUE(output.Open());
  output.Close();
  output.Close();
  EXPECT_TRUE(output.Open());
  EXPECT_TRUE(output.IsOpen());
}

// A scene's own clip may be freed while the device keeps running, once StopAll has returned.
// (The sanitizer build turns a late read of the freed clip into a failure.)
TEST_F(AudioOutputTest, ClipsCanBeFreedOnceStopAllReturns) {
  UseDriver("dummy");
  AudioOutput output;
  ASSERT_TRUE(output.Open());
  auto clip = std::make_unique<AudioClip>(
      *AudioClip::FromFloat("scene", AudioClip::kRateHigh, std::vector<float>(4410, 0.2f)));
  AudioSource source(clip.get());
  source.SetLoop(true);
  source.Play();
  const AudioSource* published[] = {&source};
  output.Publish(published);
  ASSERT_TRUE(WaitForMixedFrames(output, 0));
  const uint64_t before = output.Mixer().FramesMixed();
  ASSERT_TRUE(WaitForMixedFrames(output, before));  // it has surely picked up the snapshot

  output.StopAll();
  source.SetClip(nullptr);
  clip.reset();
  const uint64_t afterFree = output.Mixer().FramesMixed();
  EXPECT_TRUE(WaitForMixedFrames(output, afterFree));
}

// Opening in the background: the output is usable at once (as a closed one), sounds published
// before the device is up are mixed once it is, and closing waits for the open to end.
TEST_F(AudioOutputTest, OpensInTheBackgroundAndMixesWhatWasPublishedMeanwhile) {
  UseDriver("dummy");
  AudioOutput output;
  const AudioClip clip = *AudioClip::FromFloat("early", AudioClip::kRateHigh, std::vector<float>(4410, 0.2f));
  AudioSource source(&clip);
  source.SetLoop(true);
  source.Play();
  const AudioSource* published[] = {&source};
  output.OpenInBackground();
  output.Publish(published);  // may run before or after the device opens
  output.StopAll();           // harmless either way
  output.Publish(published);
  ASSERT_TRUE(output.FinishOpening());
  EXPECT_GT(output.SampleRate(), 0);
  EXPECT_TRUE(WaitForMixedFrames(output, 0)) << "the device opened in the background never mixed";
  output.StopAll();
  output.Close();
  EXPECT_FALSE(output.IsOpen());

  UseDriver("no_such_driver");
  output.OpenInBackground();
  EXPECT_FALSE(output.FinishOpening());
  output.Close();  // nothing to close
  EXPECT_FALSE(output.IsOpen());
}

TEST_F(AudioOutputTest, CloseRightAfterABackgroundOpenWaitsForIt) {
  UseDriver("dummy");
  AudioOutput output;
  output.OpenInBackground();
  output.Close();
  EXPECT_FALSE(output.IsOpen());
  EXPECT_TRUE(output.Open());  // the subsystem was left in a state that opens again
}
