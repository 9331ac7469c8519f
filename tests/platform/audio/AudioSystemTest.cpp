/*
 * Steps a world frame by frame and checks how AudioSystem moves its source components and which of
 * them it publishes to an output. Most tests use the WorldFixture and an output that is never
 * opened, so no audio thread runs and the test can pull samples from the mixer itself. A frame in
 * which a source starts, resumes or seeks leaves its position alone, which is why many tests run
 * one extra frame before counting. The device test instead runs one script in two separate worlds,
 * silent and then on SDL's dummy driver, and compares the recorded states. The last test covers
 * lookups in the shared sound library.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// The fixture's fixed step, as the world keeps it (a float).
constexpr double kFrame = static_cast<double>(1.0f / 60.0f);

// Half a second of a constant level at 22050 Hz.
AudioClip HalfSecondClip() {
  return *AudioClip::FromFloat("level", AudioClip::kRateLow, std::vector<float>(11025, 0.5f));
}

// Loudest sample of one 256-frame mono mix, pulled by hand from a closed output's mixer (no
// audio thread runs, so the test may call Mix itself).
float LoudestMixedSample(AudioOutput& output) {
  // One channel, so 256 frames need exactly 256 samples.
  std::vector<float> samples(256);
  output.Mixer().Mix(samples.data(), 256, 1, AudioClip::kRateLow);
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  return loudest;
}

// The output is destroyed before the clip, and both before the base fixture, because derived
// members go first. The destructor body runs ahead of all of them, so it can still reach the world
// and detach the output.
class AudioSystemTest : public WorldFixture {
 protected:
  AudioSystemTest() { Debug::SetStderrEnabled(false); }
  // The clip and the output die before the fixture's world: let go of the output first.
  ~AudioSystemTest() override {
    AudioSystem::Of(world).SetOutput(nullptr);
    Debug::SetStderrEnabled(true);
  }

  // Sources made here all share the fixture's one clip. Without a parent the object is created
  // with a null one.
  AudioSourceComponent* MakeSource(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<AudioSourceComponent>(&clip);
  }

  AudioClip clip = HalfSecondClip();
  AudioOutput output;  // never opened
};

}  // namespace

TEST_F(AudioSystemTest, SourcesFollowUnscaledTimeUnlessTheyAskForGameTime) {
  struct Case {
    bool useGameTime;
    float timeScale;
    double expected;  // seconds after 15 advancing frames
  };
  // 15 frames of 1/60 s make 0.25 s. Only sources on game time feel the scale: 0 holds them at 0.0
  // and 0.5 gives 0.125, while the others reach 0.25 at any scale.
  const Case cases[] = {
      {false, 1.0f, 0.25}, {false, 0.0f, 0.25}, {false, 0.5f, 0.25},
      {true, 1.0f, 0.25},        {true, 0.0f, 0.0},   {true, 0.5f, 0.125},
  };
  AudioSourceComponent* source = MakeSource("voice");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.useGameTime ? "game time" : "unscaled") + " at scale " +
                 std::to_string(c.timeScale));
    // The same source serves all cases, so it is stopped first to rewind the position left by the
    // case before.
    source->Stop();
    source->SetUseGameTime(c.useGameTime);
    source->SetLoop(true);
    Time::SetTimeScale(c.timeScale);
    source->Play();
    Frames(1);  // the starting frame publishes the start itself
    EXPECT_EQ(source->time(), 0.0);
    Frames(15);
    EXPECT_NEAR(source->time(), c.expected, 1e-5);
    EXPECT_TRUE(source->isPlaying());
  }
}

TEST_F(AudioSystemTest, AStartResumeOrSeekIsHeldForItsFrameThenAdvances) {
  AudioSourceComponent* source = MakeSource("voice");
  source->Play();
  Frames(1);
  EXPECT_EQ(source->time(), 0.0);
  // Six advancing frames after the held one give about 0.1 s. Counting the starting frame as well
  // would give seven.
  Frames(6);
  EXPECT_NEAR(source->time(), 6 * kFrame, 1e-9);

  source->SetTime(0.3);
  Frames(1);
  EXPECT_DOUBLE_EQ(source->time(), 0.3);
  // Pausing straight after the held frame keeps the position at exactly 0.3, so the checks that
  // follow can compare without the rounding of added steps.
  source->Pause();
  Frames(5);
  EXPECT_DOUBLE_EQ(source->time(), 0.3);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  // The resuming frame is held like a start, so only the three frames after it move the position.
  Frames(1);
  EXPECT_DOUBLE_EQ(source->time(), 0.3);
  Frames(3);
  EXPECT_NEAR(source->time(), 0.3 + 3 * kFrame, 1e-9);
}

TEST_F(AudioSystemTest, OneShotsStopAndRewindAtTheirEndWhileLoopsWrapAndGoOn) {
  AudioSourceComponent* once = MakeSource("once");
  AudioSourceComponent* looped = MakeSource("looped");
  looped->SetLoop(true);
  once->Play();
  looped->Play();
  // One held frame and 29 advancing ones reach about 0.483 s, still inside the half-second clip.
  Frames(1 + 29);
  EXPECT_TRUE(once->isPlaying());
  // The step is a float slightly above 1/60, so 30 of them come to just over 0.5 s and do reach
  // the end. The loop therefore lands a tiny distance past 0, hence the tolerance below.
  Frames(1);  // 30 frames: exactly the clip's half second
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->time(), 0.0);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.0, 1e-5);
  Frames(15);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_NEAR(looped->time(), 0.25, 1e-5);
}

TEST_F(AudioSystemTest, InactiveOrDisabledSourcesHoldTheirPlaceAndResumeFromIt) {
  for (bool byParent : {true, false}) {
    SCOPED_TRACE(byParent ? "parent deactivated" : "component disabled");
    GameObject* holder = GameObject::Create("holder");
    AudioSourceComponent* source = MakeSource("voice", &holder->transform());
    source->SetLoop(true);
    source->Play();
    Frames(1 + 10);
    const double held = source->time();
    ASSERT_NEAR(held, 10 * kFrame, 1e-9);
    // Read again in each pass, so the later check depends only on the one source leaving, not on
    // how many are registered.
    const size_t registered = AudioSystem::Of(world).sourceCount();

    if (byParent) holder->SetActive(false);
    else source->SetEnabled(false);
    Frames(20);
    // An exact comparison: a frozen source must not move at all, although it still reports that it
    // is playing.
    EXPECT_EQ(source->time(), held);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Of(world).sourceCount(), registered - 1);

    if (byParent) holder->SetActive(true);
    else source->SetEnabled(true);
    Frames(1);  // resumed: heard from where it stopped
    EXPECT_EQ(source->time(), held);
    Frames(5);
    EXPECT_NEAR(source->time(), held + 5 * kFrame, 1e-9);
    Destroy(holder);
  }
}

TEST_F(AudioSystemTest, PlayingSourcesReachTheOutputAndFrozenOrStoppedOnesFallSilent) {
  AudioSystem& system = AudioSystem::Of(world);
  system.SetOutput(&output);
  GameObject* holder = GameObject::Create("holder");
  AudioSourceComponent* source = MakeSource("voice", &holder->transform());
  MakeSource("idle", &holder->transform());  // never played: never published
  source->SetLoop(true);

  Frames(1);
  EXPECT_EQ(system.publishedCount(), 0u);
  // The mixer can be pulled although the output is closed; with nothing published it yields pure
  // silence.
  EXPECT_EQ(LoudestMixedSample(output), 0.0f);

  source->Play();
  Frames(2);
  EXPECT_EQ(system.publishedCount(), 1u);
  LoudestMixedSample(output);  // the first chunk fades in from silence
  // The clip is a constant 0.5, so once the fade is over the loudest sample must be that level.
  EXPECT_NEAR(LoudestMixedSample(output), 0.5f, 1e-4);

  holder->SetActive(false);
  Frames(1);
  EXPECT_EQ(system.publishedCount(), 0u);
  EXPECT_EQ(LoudestMixedSample(output), 0.0f);

  holder->SetActive(true);
  Frames(1);
  EXPECT_EQ(system.publishedCount(), 1u);
  // Asks only for some sound, since this is the first chunk after the silence and may still be
  // fading in.
  EXPECT_GT(LoudestMixedSample(output), 0.0f);

  source->Stop();
  Frames(1);
  EXPECT_EQ(system.publishedCount(), 0u);
  EXPECT_EQ(LoudestMixedSample(output), 0.0f);

  source->Play();
  Frames(1);
  // Destroys the component alone while it is playing. It must leave both the published set and the
  // registry, where "idle" remains as the one source.
  Destroy(source);
  Frames(1);
  EXPECT_EQ(system.publishedCount(), 0u);
  EXPECT_EQ(system.sourceCount(), 1u);
}

TEST_F(AudioSystemTest, DetachingTheOutputSilencesItAtOnce) {
  AudioSystem& system = AudioSystem::Of(world);
  system.SetOutput(&output);
  AudioSourceComponent* source = MakeSource("voice");
  source->SetLoop(true);
  source->Play();
  Frames(2);
  ASSERT_GT(LoudestMixedSample(output), 0.0f);
  system.SetOutput(nullptr);
  // No frame runs between detaching and this mix, so the silence has to come from SetOutput itself
  // and not from a later publish.
  EXPECT_EQ(LoudestMixedSample(output), 0.0f);
  Frames(2);
  EXPECT_EQ(system.publishedCount(), 0u);
  EXPECT_TRUE(source->isPlaying());  // the state goes on without a device
}

TEST_F(AudioSystemTest, CopiesKeepClipAndSettingsButStartStopped) {
  AudioSourceComponent* original = MakeSource("voice");
  original->SetLoop(true);
  original->SetVolume(0.25f);
  original->SetPitch(2.0f);
  original->SetUseGameTime(true);
  original->Play();
  Frames(5);
  // Taken while the original is playing five frames in, so the checks below show that settings
  // carry over and the playback state does not.
  AudioSourceComponent* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), &clip);
  EXPECT_TRUE(copy->loop());
  EXPECT_EQ(copy->volume(), 0.25f);
  EXPECT_EQ(copy->pitch(), 2.0f);
  EXPECT_TRUE(copy->useGameTime());
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->time(), 0.0);
  copy->Play();
  Frames(1 + 3);
  // Three advancing frames at the copied pitch of 2 move six frames' worth, about 0.1 s.
  EXPECT_NEAR(copy->time(), 3 * kFrame * 2.0, 1e-9);
}

namespace {

// Plays, loops, pauses and freezes one source over two seconds of frames in a world of its
// own, optionally heard on `output`, and records its state after every frame.
std::vector<std::pair<bool, double>> RunScript(const AudioClip& clip, AudioOutput* output) {
  // Without looping, the first Play ends by itself at frame 30. Looping is switched on at 45 while
  // the source is stopped, and Play at 50 starts the second run. The pause covers frames 80 to 84
  // and the freeze 95 to 104.
  std::vector<std::pair<bool, double>> states;
  World world;
  world.SetFixedStep(1.0f / 60.0f);
  AudioSystem::Of(world).SetOutput(output);
  GameObject* holder = GameObject::Create("holder");
  auto* source = GameObject::Create("voice", &holder->transform())->AddComponent<AudioSourceComponent>(&clip);
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 0 || frame == 50) source->Play();
    if (frame == 45) source->SetLoop(true);
    if (frame == 80) source->Pause();
    if (frame == 85) source->UnPause();
    if (frame == 95) holder->SetActive(false);
    if (frame == 105) holder->SetActive(true);
    // The fixed step set above moves the clock, so the 0 passed here does not hold playback back.
    world.Step(0.0f);
    states.emplace_back(source->isPlaying(), source->time());
  }
  // Detached before the world and its sources are destroyed on return, because the output outlives
  // them.
  AudioSystem::Of(world).SetOutput(nullptr);
  return states;
}

}  // namespace

TEST(AudioSystemDeviceTest, StateMovesTheSameWithAndWithoutASoundDevice) {
  Debug::SetStderrEnabled(false);
  // This test has no fixture to restore the environment, so it saves the driver choice here and
  // puts it back at the end.
  std::optional<std::string> savedDriver;
  if (const char* value = std::getenv("SDL_AUDIODRIVER")) savedDriver = value;
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  const AudioClip clip = HalfSecondClip();
  const auto silent = RunScript(clip, nullptr);
  AudioOutput output;
  ASSERT_TRUE(output.Open());
  // Taken before the audible run, so the wait below ends only when the audio thread has mixed
  // something after this point.
  const uint64_t mixedBefore = output.Mixer().FramesMixed();
  const auto heard = RunScript(clip, &output);
  // The dummy driver consumes samples on its own thread; give it a bounded moment.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (output.Mixer().FramesMixed() == mixedBefore && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  output.Close();

  EXPECT_GT(output.Mixer().FramesMixed(), mixedBefore);
  // Compares play states and positions exactly, with no tolerance: the device must not influence
  // the clock at all.
  EXPECT_EQ(silent, heard);
  EXPECT_FALSE(silent[30].first);  // the one-shot ended at frame 30
  EXPECT_TRUE(silent.back().first);  // the loop plays on after its pause and its freeze

  if (savedDriver) setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  Debug::SetStderrEnabled(true);
}

TEST(SoundLibraryTest, MakesTheBankOnceAndFindsEveryRecipeByName) {
  const SoundBank& bank = SoundLibrary::Bank();
  // The same address on a second call shows that the bank is built once and shared.
  EXPECT_EQ(&bank, &SoundLibrary::Bank());
  for (const char* name : {"PortRight", "TrapBoss 4", "footstep3", "pop"}) {
    const AudioClip* clip = SoundLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_GT(clip->FrameCount(), 0u);
  }
  LogCapture log;
  EXPECT_EQ(SoundLibrary::Find("no such sound"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no such sound"));
  EXPECT_FALSE(SoundLibrary::Contains("no such sound"));
}
