#pragma once
// Small building blocks for making sounds in code: oscillators, noise, an ADSR envelope, a
// pitch sweep, a one-pole low-pass filter, and a Signal buffer that mixes notes and noise
// bursts into itself. Everything is deterministic (seeded noise), so the same recipe always
// gives the same samples. Costs are per sample written; nothing here touches a device.
#include <cstdint>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw };

// Unit waveform at `phase` cycles (only the fractional part counts). Range [-1, 1].
float Oscillate(Wave wave, double phase);

// White noise in [-1, 1] from a xorshift generator; equal seeds give equal sequences.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next();

 private:
  uint32_t state_;
};

// Attack-decay-sustain-release over a note of a given length: rises to 1 in `attack`, falls
// to `sustain` over `decay`, holds, and fades to 0 over the last `release` seconds.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  float At(float t, float length) const;
};

// Frequency gliding from `from` to `to` Hz over `time` seconds, evenly in pitch
// (exponentially in Hz), then holding `to`. A time of 0 means a constant `from`.
struct Sweep {
  float from = 440.0f;
  float to = 440.0f;
  float time = 0.0f;
  float At(float t) const;
};

// One-pole low-pass filter (6 dB per octave). Cheap enough to run per sample.
class LowPass {
 public:
  LowPass(float cutoffHz, int sampleRate);
  void SetCutoff(float cutoffHz);
  float Process(float x) {
    state_ += alpha_ * (x - state_);
    return state_;
  }

 private:
  int sampleRate_;
  float alpha_ = 1.0f;
  float state_ = 0.0f;
};

// One pitched note. `lowPassHz` 0 leaves the tone unfiltered; vibrato depth is a fraction of
// the frequency; `harmonic`/`harmonicGain` add one partial at a multiple of the frequency.
struct Tone {
  Wave wave = Wave::Sine;
  Sweep pitch{};
  Adsr envelope{};
  float start = 0.0f;
  float length = 0.2f;
  float gain = 0.5f;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;
  float lowPassHz = 0.0f;
  float harmonic = 0.0f;
  float harmonicGain = 0.0f;
};

// A burst of filtered noise; the filter cutoff follows `cutoff` over the burst.
struct NoiseBurst {
  Sweep cutoff{2000.0f, 2000.0f, 0.0f};
  Adsr envelope{};
  float start = 0.0f;
  float length = 0.1f;
  float gain = 0.5f;
  uint32_t seed = 1;
};

// A mono float buffer being composed. In wrap mode, anything written past the end continues
// at the start, so the buffer is one period of a seamless loop.
class Signal {
 public:
  Signal(int sampleRate, float seconds, bool wrap = false);

  int SampleRate() const { return sampleRate_; }
  std::size_t Size() const { return samples_.size(); }

  // Mixes a note / a noise burst into the buffer. O(length * rate).
  void Add(const Tone& tone);
  void Add(const NoiseBurst& burst);
  // Filters the whole buffer. In wrap mode the filter is primed on one pass first, so the
  // filtered loop stays seamless. O(n).
  void ApplyLowPass(float cutoffHz);
  // Scales so the largest magnitude equals `peak` (a silent buffer stays silent). O(n).
  void NormalizePeak(float peak);
  // Scales down (never up) so the RMS level is at most `rms`. O(n).
  void LimitRms(float rms);

  const std::vector<float>& Samples() const { return samples_; }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  float& At(std::size_t index);
  int sampleRate_;
  bool wrap_;
  std::vector<float> samples_;
};

}  // namespace engine::synth
