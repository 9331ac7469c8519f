#include "platform/audio/SoundRecipes.h"

#include <array>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Synth.h"

namespace engine {
namespace {

using synth::Adsr;
using synth::NoiseBurst;
using synth::Signal;
using synth::Sweep;
using synth::Tone;
using synth::Wave;

// Peak level of every finished sound: about -1 dBFS, leaving room for resampling overshoot.
constexpr float kPeak = 0.89f;
static_assert(kPeak < AudioMixer::kLimitFrom, "one sound at full volume passes the mix's limiter untouched");
// Dense sounds (square buzzes, held tones) at full peak sound far louder than pings and clicks
// at the same peak; capping their RMS at -12 dBFS keeps the set evenly loud.
constexpr float kMaxRms = 0.25f;

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr float kE4 = 329.63f, kF4 = 349.23f, kFs4 = 369.99f, kG4 = 392.00f;
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kB5 = 987.77f;
constexpr float kC6 = 1046.50f, kD6 = 1174.66f, kE6 = 1318.51f, kF6 = 1396.91f, kG6 = 1567.98f;
constexpr float kA6 = 1760.00f, kC7 = 2093.00f, kE7 = 2637.02f, kG7 = 3135.96f, kA7 = 3520.00f;

constexpr Adsr kBell{0.003f, 0.25f, 0.0f, 0.03f};
constexpr Adsr kPluck{0.002f, 0.08f, 0.3f, 0.04f};

Tone Note(Wave wave, float hz, float start, float length, float gain, Adsr envelope) {
  Tone tone;
  tone.wave = wave;
  tone.pitch = {hz, hz, 0.0f};
  tone.start = start;
  tone.length = length;
  tone.gain = gain;
  tone.envelope = envelope;
  return tone;
}

Tone Glide(Wave wave, float from, float to, float time, float start, float length, float gain,
           Adsr envelope) {
  Tone tone = Note(wave, from, start, length, gain, envelope);
  tone.pitch = {from, to, time};
  return tone;
}

NoiseBurst Burst(float cutoff, float start, float length, float gain, Adsr envelope,
                 uint32_t seed) {
  NoiseBurst burst;
  burst.cutoff = {cutoff, cutoff, 0.0f};
  burst.start = start;
  burst.length = length;
  burst.gain = gain;
  burst.envelope = envelope;
  burst.seed = seed;
  return burst;
}

std::vector<float> Finish(Signal& signal) {
  signal.NormalizePeak(kPeak);
  signal.LimitRms(kMaxRms);
  return signal.Take();
}

// Gate that helps: a quick rising major arpeggio of bell tones.
std::vector<float> PortRight(int rate) {
  Signal s(rate, 0.5f);
  const float notes[] = {kC6, kE6, kG6, kC7};
  for (int i = 0; i < 4; ++i) {
    Tone bell = Glide(Wave::Sine, notes[i] * 0.97f, notes[i], 0.02f, 0.06f * i, 0.5f - 0.06f * i,
                      0.35f, kBell);
    bell.harmonic = 2.0f;
    bell.harmonicGain = 0.3f;
    s.Add(bell);
  }
  return Finish(s);
}

// Gate that hurts: a falling, filtered buzz.
std::vector<float> PortWrong(int rate) {
  Signal s(rate, 0.45f);
  Tone buzz =
      Glide(Wave::Saw, 330.0f, 110.0f, 0.4f, 0.0f, 0.45f, 0.5f, {0.005f, 0.1f, 0.7f, 0.12f});
  buzz.lowPassHz = 1800.0f;
  s.Add(buzz);
  Tone under = Glide(Wave::Square, 322.0f, 104.0f, 0.4f, 0.0f, 0.45f, 0.25f, buzz.envelope);
  under.lowPassHz = 1200.0f;
  s.Add(under);
  return Finish(s);
}

// Colour change: a warbling rise of two soft voices.
std::vector<float> ChangeColor(int rate) {
  Signal s(rate, 0.45f);
  Tone warble =
      Glide(Wave::Triangle, 600.0f, 1200.0f, 0.4f, 0.0f, 0.45f, 0.45f, {0.02f, 0.1f, 0.7f, 0.15f});
  warble.vibratoHz = 16.0f;
  warble.vibratoDepth = 0.06f;
  s.Add(warble);
  Tone fifth = warble;
  fifth.wave = Wave::Sine;
  fifth.pitch = {900.0f, 1800.0f, 0.4f};
  fifth.gain = 0.2f;
  s.Add(fifth);
  return Finish(s);
}

// Diamonds credited: scattered high pings over a faint shimmer.
std::vector<float> CollectGem(int rate) {
  Signal s(rate, 0.6f);
  const float pings[] = {kC7, kG7, kE7, kA7, kG7, kC7 * 2.0f, kE7, kA7};
  for (int i = 0; i < 8; ++i)
    s.Add(Note(Wave::Sine, pings[i], 0.045f * i + (i % 3) * 0.01f, 0.14f, 0.3f,
               {0.001f, 0.1f, 0.0f, 0.03f}));
  s.Add(Burst(9000.0f, 0.0f, 0.5f, 0.12f, {0.01f, 0.3f, 0.2f, 0.15f}, 7));
  return Finish(s);
}

// Jump: a short upward chirp.
std::vector<float> Jump(int rate) {
  Signal s(rate, 0.2f);
  Tone chirp =
      Glide(Wave::Square, 180.0f, 620.0f, 0.15f, 0.0f, 0.2f, 0.4f, {0.003f, 0.05f, 0.6f, 0.06f});
  chirp.lowPassHz = 2500.0f;
  s.Add(chirp);
  s.Add(Glide(Wave::Sine, 180.0f, 620.0f, 0.15f, 0.0f, 0.2f, 0.4f, chirp.envelope));
  return Finish(s);
}

// The crowd merges into a giant: a deep, swelling whoosh.
std::vector<float> Giant(int rate) {
  Signal s(rate, 1.4f);
  NoiseBurst whoosh = Burst(150.0f, 0.0f, 1.4f, 0.9f, {0.9f, 0.2f, 0.8f, 0.3f}, 11);
  whoosh.cutoff = {150.0f, 1800.0f, 1.1f};
  s.Add(whoosh);
  s.Add(Glide(Wave::Sine, 50.0f, 90.0f, 1.2f, 0.0f, 1.4f, 0.6f, {0.7f, 0.3f, 0.8f, 0.3f}));
  Tone growl = Glide(Wave::Saw, 55.0f, 110.0f, 1.2f, 0.0f, 1.4f, 0.3f, {0.7f, 0.3f, 0.8f, 0.3f});
  growl.lowPassHz = 400.0f;
  s.Add(growl);
  return Finish(s);
}

// Boss fight with a crowd of the boss's colour: a run of heavy blows over a low growl.
std::vector<float> DieByBoss(int rate) {
  Signal s(rate, 1.2f);
  for (int i = 0; i < 5; ++i) {
    const float at = 0.22f * i;
    s.Add(Glide(Wave::Sine, 130.0f, 48.0f, 0.12f, at, 0.18f, 0.8f, {0.002f, 0.08f, 0.3f, 0.05f}));
    s.Add(Burst(3000.0f, at, 0.05f, 0.5f, {0.001f, 0.03f, 0.0f, 0.01f}, 20u + i));
  }
  Tone growl = Note(Wave::Saw, 65.0f, 0.0f, 1.2f, 0.25f, {0.05f, 0.2f, 0.8f, 0.2f});
  growl.lowPassHz = 500.0f;
  s.Add(growl);
  return Finish(s);
}

// Boss fight with a crowd of another colour: a long descending growl.
std::vector<float> Down(int rate) {
  Signal s(rate, 1.0f);
  Tone growl = Glide(Wave::Saw, 180.0f, 55.0f, 0.9f, 0.0f, 1.0f, 0.5f, {0.02f, 0.2f, 0.8f, 0.2f});
  growl.vibratoHz = 7.0f;
  growl.vibratoDepth = 0.04f;
  growl.lowPassHz = 900.0f;
  s.Add(growl);
  s.Add(Glide(Wave::Sine, 90.0f, 28.0f, 0.9f, 0.0f, 1.0f, 0.4f, growl.envelope));
  return Finish(s);
}

// The giant's blows on the final boss, each heavier than the last and built differently so
// the four stay apart by ear: a knock, a double thud, a ringing clang, a rumbling boom.
std::vector<float> TrapBoss1(int rate) {
  Signal s(rate, 0.2f);
  s.Add(Glide(Wave::Sine, 320.0f, 120.0f, 0.08f, 0.0f, 0.2f, 0.8f, {0.001f, 0.06f, 0.2f, 0.08f}));
  s.Add(Burst(4500.0f, 0.0f, 0.04f, 0.6f, {0.001f, 0.03f, 0.0f, 0.01f}, 31));
  return Finish(s);
}

std::vector<float> TrapBoss2(int rate) {
  Signal s(rate, 0.34f);
  for (int i = 0; i < 2; ++i) {
    const float at = 0.1f * i;
    s.Add(Glide(Wave::Sine, 200.0f, 70.0f, 0.1f, at, 0.22f, 0.8f, {0.002f, 0.1f, 0.2f, 0.1f}));
    s.Add(Burst(1500.0f, at, 0.06f, 0.5f, {0.001f, 0.04f, 0.0f, 0.02f}, 32u + i));
  }
  return Finish(s);
}

std::vector<float> TrapBoss3(int rate) {
  Signal s(rate, 0.6f);
  s.Add(Glide(Wave::Sine, 160.0f, 60.0f, 0.15f, 0.0f, 0.3f, 0.7f, {0.002f, 0.12f, 0.2f, 0.1f}));
  s.Add(Burst(2500.0f, 0.0f, 0.05f, 0.5f, {0.001f, 0.03f, 0.0f, 0.01f}, 34));
  // The metal rings on after the blow: two inharmonic partials with a long decay.
  s.Add(Note(Wave::Triangle, 466.0f, 0.0f, 0.6f, 0.3f, {0.002f, 0.55f, 0.0f, 0.04f}));
  s.Add(Note(Wave::Sine, 1243.0f, 0.0f, 0.5f, 0.15f, {0.002f, 0.45f, 0.0f, 0.04f}));
  return Finish(s);
}

std::vector<float> TrapBoss4(int rate) {
  Signal s(rate, 0.9f);
  s.Add(Glide(Wave::Sine, 110.0f, 32.0f, 0.5f, 0.0f, 0.9f, 0.9f, {0.003f, 0.3f, 0.4f, 0.4f}));
  NoiseBurst rumble = Burst(600.0f, 0.0f, 0.9f, 0.6f, {0.01f, 0.2f, 0.5f, 0.5f}, 35);
  rumble.cutoff = {600.0f, 120.0f, 0.8f};
  s.Add(rumble);
  return Finish(s);
}

// Level won: a short fanfare arpeggio ending on a held chord.
std::vector<float> Win(int rate) {
  Signal s(rate, 1.1f);
  const float run[] = {kC5, kE5, kG5};
  for (int i = 0; i < 3; ++i) {
    s.Add(Note(Wave::Square, run[i], 0.1f * i, 0.11f, 0.22f, kPluck));
    s.Add(Note(Wave::Triangle, run[i], 0.1f * i, 0.11f, 0.3f, kPluck));
  }
  const Adsr held{0.01f, 0.15f, 0.6f, 0.35f};
  for (float hz : {kC6, kG5, kE5}) {
    s.Add(Note(Wave::Square, hz, 0.3f, 0.8f, 0.14f, held));
    s.Add(Note(Wave::Triangle, hz, 0.3f, 0.8f, 0.2f, held));
  }
  s.ApplyLowPass(4000.0f);
  return Finish(s);
}

// Level lost at the final boss: a falling, wobbling whistle.
std::vector<float> Die(int rate) {
  Signal s(rate, 0.8f);
  Tone fall =
      Glide(Wave::Triangle, 520.0f, 130.0f, 0.7f, 0.0f, 0.8f, 0.5f, {0.01f, 0.2f, 0.7f, 0.2f});
  fall.vibratoHz = 9.0f;
  fall.vibratoDepth = 0.05f;
  s.Add(fall);
  return Finish(s);
}

// Game over: four sad, sinking notes, the last one held and wavering.
std::vector<float> Lose(int rate) {
  Signal s(rate, 1.5f);
  const float notes[] = {kG4, kFs4, kF4, kE4};
  const Adsr soft{0.02f, 0.1f, 0.75f, 0.08f};
  for (int i = 0; i < 3; ++i) {
    Tone wah = Note(Wave::Saw, notes[i], 0.32f * i, 0.3f, 0.4f, soft);
    wah.lowPassHz = 1500.0f;
    s.Add(wah);
  }
  Tone last = Glide(Wave::Saw, notes[3], notes[3] * 0.97f, 0.5f, 0.96f, 0.54f, 0.4f,
                    {0.02f, 0.1f, 0.75f, 0.3f});
  last.vibratoHz = 5.0f;
  last.vibratoDepth = 0.02f;
  last.lowPassHz = 1500.0f;
  s.Add(last);
  return Finish(s);
}

// Reward counting on the win screen: quick blips climbing a scale.
std::vector<float> MoneyCount(int rate) {
  Signal s(rate, 0.7f);
  const float scale[] = {kB5, kC6, kD6, kE6, kF6, kG6, kA6};
  for (int i = 0; i < 7; ++i) {
    Tone blip = Note(Wave::Square, scale[i], 0.08f * i, 0.07f, 0.25f, {0.002f, 0.03f, 0.4f, 0.02f});
    blip.lowPassHz = 5000.0f;
    s.Add(blip);
    s.Add(Note(Wave::Sine, scale[i] * 2.0f, 0.08f * i, 0.07f, 0.15f, {0.002f, 0.05f, 0.0f, 0.01f}));
  }
  return Finish(s);
}

// A flying coin reaches the counter: the classic two-note coin.
std::vector<float> GemUi(int rate) {
  Signal s(rate, 0.25f);
  Tone low = Note(Wave::Square, kB5, 0.0f, 0.06f, 0.35f, {0.001f, 0.02f, 0.8f, 0.005f});
  low.lowPassHz = 5000.0f;
  s.Add(low);
  Tone high = Note(Wave::Square, kE6, 0.06f, 0.19f, 0.35f, {0.001f, 0.05f, 0.5f, 0.12f});
  high.lowPassHz = 5000.0f;
  s.Add(high);
  return Finish(s);
}

// Purchase succeeded: a bright interval that lands on a major third.
std::vector<float> BuySuccess(int rate) {
  Signal s(rate, 0.55f);
  s.Add(Note(Wave::Triangle, kG5, 0.0f, 0.12f, 0.45f, kPluck));
  for (float hz : {kC6, kE6}) {
    Tone bell = Note(Wave::Sine, hz, 0.1f, 0.45f, 0.35f, {0.003f, 0.35f, 0.0f, 0.05f});
    bell.harmonic = 3.0f;
    bell.harmonicGain = 0.15f;
    s.Add(bell);
  }
  return Finish(s);
}

// Purchase failed: two low, dull buzzes.
std::vector<float> BuyFail(int rate) {
  Signal s(rate, 0.4f);
  for (int i = 0; i < 2; ++i) {
    Tone buzz = Glide(Wave::Square, 160.0f, 140.0f, 0.15f, 0.19f * i, 0.17f, 0.5f,
                      {0.004f, 0.04f, 0.8f, 0.04f});
    buzz.lowPassHz = 1200.0f;
    s.Add(buzz);
  }
  return Finish(s);
}

// Button click: a tiny bright tick.
std::vector<float> Button(int rate) {
  Signal s(rate, 0.06f);
  s.Add(Glide(Wave::Triangle, 1800.0f, 1200.0f, 0.03f, 0.0f, 0.06f, 0.6f,
              {0.001f, 0.03f, 0.0f, 0.01f}));
  s.Add(Burst(6000.0f, 0.0f, 0.01f, 0.4f, {0.0005f, 0.008f, 0.0f, 0.001f}, 41));
  return Finish(s);
}

// Close / back button: a lower double click.
std::vector<float> Close(int rate) {
  Signal s(rate, 0.08f);
  Tone first =
      Glide(Wave::Square, 700.0f, 420.0f, 0.03f, 0.0f, 0.035f, 0.4f, {0.001f, 0.02f, 0.0f, 0.01f});
  first.lowPassHz = 3000.0f;
  s.Add(first);
  s.Add(Note(Wave::Sine, 500.0f, 0.035f, 0.045f, 0.5f, {0.001f, 0.03f, 0.0f, 0.01f}));
  return Finish(s);
}

// A member dies: a quick falling pop.
std::vector<float> Pop(int rate) {
  Signal s(rate, 0.12f);
  s.Add(Glide(Wave::Sine, 900.0f, 180.0f, 0.08f, 0.0f, 0.12f, 0.7f, {0.001f, 0.06f, 0.2f, 0.04f}));
  s.Add(Burst(4000.0f, 0.0f, 0.015f, 0.4f, {0.0005f, 0.01f, 0.0f, 0.003f}, 51));
  return Finish(s);
}

// A diamond pops: an upward pop with a glassy ping.
std::vector<float> DiamondPop(int rate) {
  Signal s(rate, 0.18f);
  s.Add(
      Glide(Wave::Sine, 1200.0f, 2600.0f, 0.06f, 0.0f, 0.08f, 0.6f, {0.001f, 0.05f, 0.3f, 0.02f}));
  s.Add(Note(Wave::Triangle, 2600.0f, 0.05f, 0.13f, 0.35f, {0.001f, 0.1f, 0.0f, 0.02f}));
  return Finish(s);
}

// Footsteps: soft thumps with a scuff, written around a seamless 0.5 s loop. `offsets` are
// the step times; more steps and brighter scuffs make a bigger crowd.
std::vector<float> Footsteps(int rate, std::span<const float> offsets, float scuffHz, float gain,
                             uint32_t seed) {
  Signal s(rate, 0.5f, true);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const float at = offsets[i];
    s.Add(Burst(scuffHz, at, 0.07f, gain, {0.002f, 0.05f, 0.0f, 0.015f},
                seed + static_cast<uint32_t>(i)));
    s.Add(Glide(Wave::Sine, 110.0f, 60.0f, 0.05f, at, 0.07f, gain * 0.8f,
                {0.002f, 0.05f, 0.0f, 0.015f}));
  }
  return Finish(s);
}

std::vector<float> Footstep1(int rate) {
  const float steps[] = {0.0f, 0.25f};
  return Footsteps(rate, steps, 900.0f, 0.8f, 61);
}

std::vector<float> Footstep2(int rate) {
  const float steps[] = {0.02f, 0.11f, 0.21f, 0.29f, 0.41f};
  return Footsteps(rate, steps, 1300.0f, 0.6f, 71);
}

std::vector<float> Footstep3(int rate) {
  // Sixteen feet at uneven times; the last ones spill over the loop point into the start.
  const float steps[] = {0.00f, 0.03f, 0.07f, 0.12f, 0.15f, 0.19f, 0.24f, 0.27f,
                         0.31f, 0.34f, 0.38f, 0.41f, 0.44f, 0.46f, 0.48f, 0.49f};
  return Footsteps(rate, steps, 2200.0f, 0.4f, 81);
}

constexpr int kHigh = AudioClip::kRateHigh;
constexpr int kLow = AudioClip::kRateLow;
constexpr SampleFormat kF32 = SampleFormat::Float32;
constexpr SampleFormat kI16 = SampleFormat::Int16;

const std::array kRecipes{
    SoundRecipe{"PortRight", kHigh, kF32, PortRight},
    SoundRecipe{"PortWrong", kHigh, kF32, PortWrong},
    SoundRecipe{"ChangeColor", kHigh, kF32, ChangeColor},
    SoundRecipe{"CollectGem", kHigh, kF32, CollectGem},
    SoundRecipe{"jump", kHigh, kF32, Jump},
    SoundRecipe{"giant", kLow, kF32, Giant},
    SoundRecipe{"DieByBoss", kLow, kF32, DieByBoss},
    SoundRecipe{"Down", kLow, kF32, Down},
    SoundRecipe{"TrapBoss 1", kLow, kF32, TrapBoss1},
    SoundRecipe{"TrapBoss 2", kLow, kF32, TrapBoss2},
    SoundRecipe{"TrapBoss 3", kLow, kF32, TrapBoss3},
    SoundRecipe{"TrapBoss 4", kLow, kF32, TrapBoss4},
    SoundRecipe{"win", kHigh, kF32, Win},
    SoundRecipe{"die", kLow, kF32, Die},
    SoundRecipe{"lose", kLow, kF32, Lose},
    SoundRecipe{"mnG1", kHigh, kF32, MoneyCount},
    SoundRecipe{"GemUI", kHigh, kF32, GemUi},
    SoundRecipe{"BuySuc", kHigh, kF32, BuySuccess},
    SoundRecipe{"BuyFail", kLow, kF32, BuyFail},
    SoundRecipe{"btn", kHigh, kF32, Button},
    SoundRecipe{"x", kHigh, kF32, Close},
    SoundRecipe{"pop", kHigh, kF32, Pop},
    SoundRecipe{"diamondPop", kHigh, kF32, DiamondPop},
    SoundRecipe{"footstep1", kLow, kI16, Footstep1},
    SoundRecipe{"footstep2", kLow, kI16, Footstep2},
    SoundRecipe{"footstep3", kLow, kI16, Footstep3},
};

}  // namespace

std::span<const SoundRecipe> SoundRecipes() { return kRecipes; }

}  // namespace engine
