/*
 * Checks how clips are made from float and 16-bit samples: their length, the refusal of
 * unsupported rates, and sample reads kept within -1 to 1.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

using namespace engine;

TEST(AudioClip, LengthFollowsFramesAndRate) {
  // Length is frames divided by rate: 11025 / 44100 = 0.25 s here, and twice that at half the
  // rate.
  const auto high = AudioClip::FromFloat("a", AudioClip::kRateHigh, std::vector<float>(11025));
  const auto low = AudioClip::FromInt16("b", AudioClip::kRateLow, std::vector<int16_t>(11025));
  ASSERT_TRUE(high && low);
  EXPECT_DOUBLE_EQ(high->Length(), 0.25);
  EXPECT_DOUBLE_EQ(low->Length(), 0.5);
  EXPECT_EQ(high->Format(), SampleFormat::Float32);
  EXPECT_EQ(low->Format(), SampleFormat::Int16);
  EXPECT_EQ(low->Name(), "b");
}

TEST(AudioClip, UnsupportedRateIsRefusedWithAnError) {
  // Keeps the expected errors off the console; the capture still receives them.
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  EXPECT_FALSE(AudioClip::FromFloat("odd", 48000, {0.0f}));
  EXPECT_FALSE(AudioClip::FromInt16("zero", 0, {0}));
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "AudioClip 'odd': unsupported sample rate 48000"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "AudioClip 'zero'"));
}

TEST(AudioClip, SixteenBitSamplesReadWithinFullScale) {
  // The last two values lie outside full scale and must be clamped, not wrapped to the other sign.
  const float in[] = {0.0f, 0.5f, -0.25f, 1.5f, -2.0f};
  const auto clip = AudioClip::QuantizedToInt16("q", AudioClip::kRateLow, in);
  ASSERT_TRUE(clip);
  const float expected[] = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(clip->SampleAt(i), expected[i], 1e-4f) << i;
  EXPECT_EQ(clip->SampleAt(5), 0.0f);  // past the end reads as silence

  // The lowest 16-bit value has no positive counterpart, yet must not read below -1.
  const auto extreme = AudioClip::FromInt16("min", AudioClip::kRateLow, {-32768});
  EXPECT_EQ(extreme->SampleAt(0), -1.0f);
}
