/*
 * Checks the synth from single samples up to whole signals. Oscillators, envelopes and sweeps are
 * asked for values at chosen phases or times and compared with numbers worked out by hand. Noise
 * and the low-pass filter carry state between samples, so they run in a loop and are judged by
 * their sum, range or RMS. Signals are filled with tones, then measured by RMS and peak.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SoundAnalysis.h"
#include "platform/audio/Synth.h"

using namespace engine::synth;

TEST(Synth, OscillatorsHitTheirKeyPoints) {
  struct Case {
    Wave wave;
    double phase;
    float expected;
  };
  const Case cases[] = {
      {Wave::Sine, 0.25, 1.0f},     {Wave::Sine, 0.75, -1.0f},    {Wave::Square, 0.1, 1.0f},
      {Wave::Square, 0.6, -1.0f},   {Wave::Triangle, 0.0, -1.0f}, {Wave::Triangle, 0.5, 1.0f},
      {Wave::Triangle, 0.25, 0.0f}, {Wave::Saw, 0.0, -1.0f},      {Wave::Saw, 0.75, 0.5f},
      {Wave::Saw, 3.75, 0.5f},  // only the fraction of the phase counts
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Oscillate(c.wave, c.phase), c.expected, 1e-5f)
        << static_cast<int>(c.wave) << " at " << c.phase;
}

TEST(Synth, AdsrRisesDecaysHoldsAndReleasesToZero) {
  // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. The release takes the last part
  // of the 1 s length, so it starts at 0.8 s, and 0.9 s is halfway down from 0.5, which gives
  // 0.25.
  const Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(env.At(0.05f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(env.At(0.1f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(env.At(0.15f, 1.0f), 0.75f);
  EXPECT_FLOAT_EQ(env.At(0.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(env.At(0.9f, 1.0f), 0.25f);
  EXPECT_EQ(env.At(1.0f, 1.0f), 0.0f);
  EXPECT_EQ(env.At(-0.1f, 1.0f), 0.0f);
}

TEST(Synth, SweepGlidesEvenlyInPitchThenHolds) {
  const Sweep sweep{200.0f, 800.0f, 1.0f};
  EXPECT_FLOAT_EQ(sweep.At(0.0f), 200.0f);
  EXPECT_NEAR(sweep.At(0.5f), 400.0f, 0.01f);  // halfway in pitch is one octave up
  EXPECT_FLOAT_EQ(sweep.At(2.0f), 800.0f);
}

TEST(Synth, NoiseIsRepeatableBoundedAndCentred) {
  // Equal seeds must give equal sequences, so a and b are drawn in step. One sample unlike c's is
  // enough to show that the seed matters.
  Noise a(5), b(5), c(6);
  double sum = 0.0;
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.Next();
    ASSERT_EQ(x, b.Next());
    differs |= x != c.Next();
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    sum += x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 10000.0, 0.0, 0.05);
}

TEST(Synth, LowPassKeepsLowTonesAndDampsHighOnes) {
  auto filteredRms = [](float hz) {
    LowPass filter(500.0f, 44100);
    std::vector<float> out(44100);
    for (int i = 0; i < 44100; ++i)
      out[i] =
          filter.Process(static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / 44100)));
    // The first 4410 samples, 0.1 s, are left out so that the filter's settling from rest does not
    // affect the level.
    return audio_test::Rms(std::span(out).subspan(4410));
  };
  EXPECT_GT(filteredRms(50.0f), 0.65f);    // a sine's RMS is 0.707 unfiltered
  EXPECT_LT(filteredRms(8000.0f), 0.07f);  // about 24 dB down
}

TEST(Synth, WrappedSignalContinuesPastTheEndAtTheStart) {
  Signal wrapped(22050, 0.1f, true);
  Signal clipped(22050, 0.1f, false);
  Tone tone;
  // The tone runs from 0.08 s to 0.13 s in a 0.1 s signal, so 0.03 s, about 661 samples, falls
  // past the end. The 500 samples measured at the head lie within that.
  tone.start = 0.08f;
  tone.length = 0.05f;
  tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  wrapped.Add(tone);
  clipped.Add(tone);
  const float headWrapped = audio_test::Rms(std::span(wrapped.Samples()).subspan(0, 500));
  const float headClipped = audio_test::Rms(std::span(clipped.Samples()).subspan(0, 500));
  EXPECT_GT(headWrapped, 0.3f);
  EXPECT_EQ(headClipped, 0.0f);
}

TEST(Synth, NormalizePeakScalesToTheTargetAndLeavesSilenceAlone) {
  Signal s(22050, 0.1f);
  Tone tone;
  tone.gain = 3.0f;  // well over full scale before normalizing
  tone.length = 0.1f;
  s.Add(tone);
  s.NormalizePeak(0.9f);
  EXPECT_NEAR(audio_test::Peak(s.Samples()), 0.9f, 1e-6f);
  Signal silent(22050, 0.1f);
  silent.NormalizePeak(0.9f);
  EXPECT_EQ(audio_test::Peak(silent.Samples()), 0.0f);
}
