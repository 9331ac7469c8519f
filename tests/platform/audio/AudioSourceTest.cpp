/*
 * Drives an AudioSource by hand, with no output or mixer, and checks its play state, position and
 * settings after each step. Playback time comes only from the seconds given to Advance, so results
 * are exact and do not depend on real time. GoogleTest builds a new fixture for every test, so the
 * shared-looking clip and source start stopped at 0 each time. Tests on rejected input open a
 * LogCapture before the bad calls and then check both the unchanged state and the logged warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {

// A one-second clip at 22050 Hz: quarter-second steps add up exactly in binary.
AudioClip OneSecondClip() {
  return *AudioClip::FromFloat("tone", AudioClip::kRateLow, std::vector<float>(22050, 0.5f));
}

// Gives each test a stopped source on a one-second clip, with stderr logging off while the test
// runs.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetStderrEnabled(false); }
  void TearDown() override { Debug::SetStderrEnabled(true); }
  AudioClip clip = OneSecondClip();
  // Holds the address of `clip`, so it is declared after it: members are destroyed in reverse
  // order and the source goes first.
  AudioSource source{&clip};
};

}  // namespace

TEST_F(AudioSourceTest, PlaysFromTheStartAndAdvancesWithTheFrameClock) {
  EXPECT_FALSE(source.IsPlaying());
  source.Advance(0.25);
  EXPECT_EQ(source.Time(), 0.0);  // a stopped source does not move
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Advance(0.25);
  source.Advance(0.25);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
}

TEST_F(AudioSourceTest, NonLoopingSourceStopsExactlyWhenItReachesTheEnd) {
  source.Play();
  source.Advance(0.5);
  // Brings the position to 0.9999 s, just short of the end. The next 0.0001 s lands on 1.0, which
  // must already count as the end rather than needing a step past it.
  source.Advance(0.4999);
  EXPECT_TRUE(source.IsPlaying());
  source.Advance(0.0001);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsPaused());
  EXPECT_EQ(source.Time(), 0.0);
  source.Play();  // plays again from the start
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, LongFrameOverTheEndStopsToo) {
  source.Play();
  source.Advance(3.0);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
  source.SetLoop(true);
  source.Play();
  source.Advance(0.75);
  // 0.75 + 0.5 is 1.25 s, which wraps to 0.25 in the one-second clip.
  source.Advance(0.5);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.25);
  // 0.25 + 2.75 is 3.0 s, a whole number of laps, so the wrapped position must be 0 and not the
  // clip length.
  source.Advance(2.75);  // several laps in one step
  EXPECT_DOUBLE_EQ(source.Time(), 0.0);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseOrPlayContinues) {
  source.Play();
  source.Advance(0.25);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  source.Advance(0.5);
  EXPECT_DOUBLE_EQ(source.Time(), 0.25);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  source.Advance(0.25);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  // Play on a paused source must act like UnPause: it goes on from 0.5 s instead of rewinding.
  source.Pause();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
}

TEST_F(AudioSourceTest, UnPauseWithoutPauseDoesNotStartPlayback) {
  source.UnPause();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  source.Stop();
  // Stop has dropped any paused state, so there is nothing here for UnPause to resume.
  source.UnPause();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPlayWhilePlayingDoesNotRestart) {
  source.Play();
  source.Advance(0.5);
  source.Play();
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, SetTimeSeeksAndClampsIntoTheClip) {
  struct Case {
    bool loop;
    double set;
    double expected;
    bool playingAfter;
  };
  // Without looping, a negative time becomes 0 and playback goes on, while a time at or past the
  // end (1.0 or 5.0) stops and rewinds. With looping, times wrap in both directions: 1.25 becomes
  // 0.25 and -0.25 becomes 0.75.
  const Case cases[] = {
      {false, 0.75, 0.75, true}, {false, -1.0, 0.0, true}, {false, 1.0, 0.0, false},
      {false, 5.0, 0.0, false},  {true, 1.25, 0.25, true}, {true, -0.25, 0.75, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", set " << c.set);
    AudioSource s(&clip);
    s.SetLoop(c.loop);
    s.Play();
    s.SetTime(c.set);
    EXPECT_DOUBLE_EQ(s.Time(), c.expected);
    EXPECT_EQ(s.IsPlaying(), c.playingAfter);
  }
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
  const std::pair<float, float> volumes[] = {
      {0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {1.0f, 1.0f}};
  for (auto [set, expected] : volumes) {
    source.SetVolume(set);
    EXPECT_EQ(source.Volume(), expected) << set;
  }
  source.SetPitch(10.0f);
  EXPECT_EQ(source.Pitch(), AudioSource::kMaxPitch);
  source.SetPitch(-1.0f);
  EXPECT_EQ(source.Pitch(), AudioSource::kMinPitch);
}

TEST_F(AudioSourceTest, PitchScalesTheClock) {
  source.SetPitch(2.0f);
  source.Play();
  // At pitch 2 a 0.25 s step moves 0.5 s through the clip, so the second such step reaches the end
  // and stops the source.
  source.Advance(0.25);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  source.Advance(0.25);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NonFiniteSettingsAreIgnoredWithAWarning) {
  LogCapture capture;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  source.SetVolume(0.3f);
  source.SetVolume(nan);
  source.SetPitch(std::numeric_limits<float>::infinity());
  source.Play();
  source.SetTime(0.5);
  source.SetTime(std::nan(""));
  EXPECT_EQ(source.Volume(), 0.3f);
  EXPECT_EQ(source.Pitch(), 1.0f);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  // One warning each for the NaN volume, the infinite pitch and the NaN time. The valid calls
  // between them must add none, and the last valid values stay in force.
  EXPECT_EQ(capture.Count("AudioSource: ignored"), 3);
}

TEST_F(AudioSourceTest, BadTimeStepsAreIgnoredWithAWarning) {
  LogCapture capture;
  source.Play();
  source.Advance(0.25);
  source.Advance(-0.1);
  source.Advance(std::numeric_limits<double>::infinity());
  source.Advance(std::nan(""));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.25);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "AudioSource: ignored time step -0.1"));
  // The negative, infinite and NaN steps each log once. The position stays at the 0.25 s reached
  // by the one good step.
  EXPECT_EQ(capture.Count("ignored time step"), 3);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipLogsAndStaysStopped) {
  LogCapture capture;
  // With no clip, Play is refused with a warning, and the later Advance and SetTime must leave the
  // position at 0.
  AudioSource empty;
  empty.Play();
  empty.Advance(0.1);
  empty.SetTime(0.3);
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_EQ(empty.Time(), 0.0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "AudioSource: Play with no clip"));

  const AudioClip silent = *AudioClip::FromFloat("blank", AudioClip::kRateHigh, {});
  AudioSource withEmptyClip(&silent);
  withEmptyClip.SetLoop(true);
  withEmptyClip.Play();
  withEmptyClip.Advance(0.1);  // must not divide by a zero length
  EXPECT_FALSE(withEmptyClip.IsPlaying());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "empty clip 'blank'"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndRewinds) {
  AudioClip other = OneSecondClip();
  source.Play();
  source.Advance(0.5);
  source.SetClip(&other);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_EQ(source.Clip(), &other);
}

// The mixer follows a voice by id and resynchronizes it when the cue changes.
TEST_F(AudioSourceTest, CopiesAreNewVoicesAndJumpsChangeTheCue) {
  source.Play();
  source.Advance(0.25);
  // A copy takes over the playing state and position but gets its own id, so both can sound as
  // separate voices.
  const AudioSource copy = source;
  EXPECT_NE(copy.Id(), source.Id());
  EXPECT_TRUE(copy.IsPlaying());
  EXPECT_DOUBLE_EQ(copy.Time(), 0.25);

  // Advance and a volume change must leave the cue alone, otherwise steady playback would be
  // resynchronized again and again. Only the SetTime below has to change it.
  const uint32_t cue = source.Cue();
  source.Advance(0.25);
  source.SetVolume(0.5f);
  EXPECT_EQ(source.Cue(), cue) << "steady playback is not a jump";
  source.SetTime(0.1);
  EXPECT_NE(source.Cue(), cue);

  const uint32_t id = source.Id();
  // A move hands over the id, unlike a copy, so the moved source is still the same voice.
  AudioSource moved = std::move(source);
  EXPECT_EQ(moved.Id(), id);
  EXPECT_TRUE(moved.IsPlaying());
}
