#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SoundAnalysis.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

using namespace engine;
using audio_test::Analyze;
using audio_test::Compare;
using audio_test::Peak;
using audio_test::Rms;

namespace {

// Synthesizing once for the whole suite keeps the tests quick.
const SoundBank& Bank() {
  static const SoundBank bank;
  return bank;
}

// Every name the game asks for, spelled as the game spells it.
const std::vector<std::string> kGameSounds = {
    "PortRight", "PortWrong",  "ChangeColor", "CollectGem", "jump",       "giant", "DieByBoss",
    "Down",      "TrapBoss 1", "TrapBoss 2",  "TrapBoss 3", "TrapBoss 4", "win",   "die",
    "lose",      "mnG1",       "GemUI",       "BuySuc",     "BuyFail",    "btn",   "x",
    "pop",       "diamondPop", "footstep1",   "footstep2",  "footstep3"};

// Pairs scoring above this are heard as the same sound; a copy at another volume scores 1.
constexpr float kMaxSimilarity = 0.9f;

}  // namespace

TEST(SoundBank, HoldsExactlyTheGameSounds) {
  std::vector<std::string> names;
  for (const AudioClip& clip : Bank().Clips()) names.push_back(clip.Name());
  std::vector<std::string> expected = kGameSounds;
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  for (const std::string& name : kGameSounds) {
    const AudioClip* clip = Bank().Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
  }
}

TEST(SoundBank, EverySoundIsAudibleShortAndUnclipped) {
  for (const AudioClip& clip : Bank().Clips()) {
    SCOPED_TRACE(clip.Name());
    const std::vector<float> samples = clip.ToFloat();
    EXPECT_GE(clip.Length(), 0.05);
    EXPECT_LE(clip.Length(), 1.5);
    EXPECT_TRUE(clip.SampleRate() == 44100 || clip.SampleRate() == 22050);
    EXPECT_LE(Peak(samples), 1.0f);
    // Evenly loud: between -20 and -12 dBFS RMS, so no sound is lost or blares over the rest.
    EXPECT_GT(Rms(samples), 0.1f);
    EXPECT_LT(Rms(samples), 0.26f);
    EXPECT_TRUE(
        std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
  }
}

TEST(SoundBank, SoundsEndQuietlyWithoutAClick) {
  for (const AudioClip& clip : Bank().Clips()) {
    if (clip.Name().starts_with("footstep")) continue;  // loops: see the next test
    SCOPED_TRACE(clip.Name());
    const std::vector<float> samples = clip.ToFloat();
    EXPECT_LT(std::abs(samples.front()), 0.05f);
    EXPECT_LT(std::abs(samples.back()), 0.05f);
  }
}

TEST(SoundBank, FootstepLoopsJoinSeamlessly) {
  for (const char* name : {"footstep1", "footstep2", "footstep3"}) {
    SCOPED_TRACE(name);
    const AudioClip* clip = Bank().Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    const std::vector<float> samples = clip->ToFloat();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    // The jump across the loop point is no bigger than the steps inside the loop.
    const float seam = std::abs(samples.front() - samples.back());
    EXPECT_LE(seam, largestStep);
    EXPECT_LT(seam, 0.1f);
  }
}

TEST(SoundBank, EveryPairOfSoundsIsDistinct) {
  const auto clips = Bank().Clips();
  std::vector<audio_test::Features> features;
  for (const AudioClip& clip : clips)
    features.push_back(Analyze(clip.ToFloat(), clip.SampleRate()));
  for (std::size_t i = 0; i < clips.size(); ++i) {
    for (std::size_t j = i + 1; j < clips.size(); ++j) {
      const auto similarity = Compare(features[i], features[j]);
      EXPECT_LT(similarity.Combined(), kMaxSimilarity)
          << clips[i].Name() << " vs " << clips[j].Name() << ": envelope " << similarity.envelope
          << ", spectrum " << similarity.spectrum;
    }
  }
}

// The distinctness measure itself must see through volume and tiny offsets, or the test
// above could pass on copies.
TEST(SoundBank, SimilarityFlagsNearCopies) {
  for (const char* name : {"TrapBoss 2", "footstep2", "btn", "lose"}) {
    SCOPED_TRACE(name);
    const AudioClip* clip = Bank().Find(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<float> original = clip->ToFloat();
    std::vector<float> quieterAndLater(original.size() / 200, 0.0f);  // 5 ms of silence first
    for (float s : original) quieterAndLater.push_back(s * 0.4f);
    EXPECT_GT(
        Compare(Analyze(original, clip->SampleRate()), Analyze(quieterAndLater, clip->SampleRate()))
            .Combined(),
        kMaxSimilarity);
  }
}

TEST(SoundBank, UnknownNameIsLoggedAndFindsNothing) {
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  EXPECT_EQ(Bank().Find("NoSuchSound"), nullptr);
  EXPECT_EQ(Bank().Find(""), nullptr);
  EXPECT_EQ(Bank().Find("portright"), nullptr);  // names are case-sensitive
  EXPECT_FALSE(Bank().Contains("TrapBoss 5"));
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no sound named 'NoSuchSound'"));
  EXPECT_EQ(capture.Count("no sound named"), 3);  // Contains() stays silent
}

TEST(SoundBank, SynthesisIsRepeatable) {
  const SoundBank again;
  ASSERT_EQ(again.Clips().size(), Bank().Clips().size());
  for (std::size_t i = 0; i < again.Clips().size(); ++i)
    EXPECT_EQ(again.Clips()[i].ToFloat(), Bank().Clips()[i].ToFloat()) << again.Clips()[i].Name();
}

// The bank renders its recipes on several threads; every clip must still be exactly what its
// recipe renders alone, in recipe order.
TEST(SoundBank, ClipsAreTheRecipesRenderedOneByOne) {
  const auto recipes = SoundRecipes();
  ASSERT_EQ(Bank().Clips().size(), recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const SoundRecipe& recipe = recipes[i];
    std::vector<float> samples = recipe.render(recipe.sampleRate);
    std::optional<AudioClip> alone =
        recipe.format == SampleFormat::Int16
            ? AudioClip::QuantizedToInt16(std::string(recipe.name), recipe.sampleRate, samples)
            : AudioClip::FromFloat(std::string(recipe.name), recipe.sampleRate, std::move(samples));
    ASSERT_TRUE(alone.has_value()) << recipe.name;
    const AudioClip& banked = Bank().Clips()[i];
    EXPECT_EQ(banked.Name(), alone->Name());
    EXPECT_EQ(banked.Format(), alone->Format()) << recipe.name;
    EXPECT_EQ(banked.ToFloat(), alone->ToFloat()) << recipe.name;
  }
}
