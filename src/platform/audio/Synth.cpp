/*
 * Turns note and noise descriptions into mono samples. Each Signal::Add runs a source, an optional
 * low-pass, then gain and envelope for every sample, and sums the result into the buffer, so
 * overlapping events mix and the total can go beyond 1. Phase, filter and noise state are local to
 * one Add call, which keeps events independent of each other. NormalizePeak and LimitRms rescale
 * the whole buffer, so they belong after the last Add.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

float Oscillate(Wave wave, double phase) {
  // floor() also brings negative phases into 0..1: -0.25 becomes 0.75.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
      // Starts at the trough: p = 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.0f;
}

// A xorshift state of 0 would stay 0 for good, which is why the constructor replaces a zero seed.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

float Adsr::At(float t, float length) const {
  if (t < 0.0f || t >= length) return 0.0f;
  float level;
  // A zero attack or decay makes its branch unreachable, so neither division sees a zero.
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  const float releaseStart = length - release;
  // The release scales whatever level the note has reached, so a short note fades from partway up
  // its attack. With length 0.2 and release 0.05, t = 0.175 gives half the level. A release longer
  // than the note lowers it from the very first sample.
  if (release > 0.0f && t > releaseStart) level *= (length - t) / release;
  return level;
}

float Sweep::At(float t) const {
  if (time <= 0.0f || t <= 0.0f) return from;
  if (t >= time) return to;
  // Equal times give equal ratios: 200 to 800 Hz over 1 s passes 400 Hz at 0.5 s, not 500. Both
  // ends must be above 0 for the ratio to work.
  return from * std::pow(to / from, t / time);
}

LowPass::LowPass(float cutoffHz, int sampleRate) : sampleRate_(sampleRate) { SetCutoff(cutoffHz); }

// Leaves state_ alone, so the cutoff can move in the middle of a sound without a jump in the
// output.
void LowPass::SetCutoff(float cutoffHz) {
  const float omega = 2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate_);
  alpha_ = std::clamp(omega / (omega + 1.0f), 0.0f, 1.0f);
}

Signal::Signal(int sampleRate, float seconds, bool wrap)
    : sampleRate_(sampleRate),
      wrap_(wrap),
      samples_(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))),
               0.0f) {}

// Without wrap the index is not checked here, so callers stop at the end themselves. With wrap an
// empty buffer would mean modulo zero, hence the early return in both Add methods.
float& Signal::At(std::size_t index) { return samples_[wrap_ ? index % samples_.size() : index]; }

void Signal::Add(const Tone& tone) {
  if (samples_.empty()) return;
  const auto first =
      static_cast<std::size_t>(std::lround(tone.start * static_cast<float>(sampleRate_)));
  const auto count =
      static_cast<std::size_t>(std::lround(tone.length * static_cast<float>(sampleRate_)));
  const double dt = 1.0 / sampleRate_;
  LowPass filter(tone.lowPassHz > 0.0f ? tone.lowPassHz : 1.0f, sampleRate_);
  double phase = 0.0;
  double harmonicPhase = 0.0;
  // The sweep is followed by one multiplication per sample instead of a pow() each.
  const double sweepSamples = std::max(0.0, static_cast<double>(tone.pitch.time) * sampleRate_);
  // The ratio between neighbouring samples: an octave up over 4 samples multiplies by 2^(1/4),
  // about 1.189, each time.
  const double glide =
      sweepSamples > 0.0
          ? std::pow(static_cast<double>(tone.pitch.to) / tone.pitch.from, 1.0 / sweepSamples)
          : 1.0;
  double sweptHz = tone.pitch.from;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = first + i;
    if (!wrap_ && index >= samples_.size()) break;
    const float t = static_cast<float>(i * dt);
    float hz = static_cast<float>(sweptHz);
    // Once the sweep is over the target is assigned outright, which drops the rounding error
    // gathered by the repeated multiplication.
    if (static_cast<double>(i) < sweepSamples)
      sweptHz *= glide;
    else
      sweptHz = sweepSamples > 0.0 ? tone.pitch.to : tone.pitch.from;
    if (tone.vibratoDepth > 0.0f)
      hz *= 1.0f + tone.vibratoDepth * Oscillate(Wave::Sine, tone.vibratoHz * t);
    float value = Oscillate(tone.wave, phase);
    if (tone.harmonicGain > 0.0f) value += tone.harmonicGain * Oscillate(Wave::Sine, harmonicPhase);
    // Phase is accumulated rather than computed as hz * t, because a changing hz would otherwise
    // make the waveform jump.
    phase += hz * dt;
    harmonicPhase += hz * tone.harmonic * dt;
    if (tone.lowPassHz > 0.0f) value = filter.Process(value);
    At(index) += value * tone.gain * tone.envelope.At(t, tone.length);
  }
}

void Signal::Add(const NoiseBurst& burst) {
  if (samples_.empty()) return;
  const auto first =
      static_cast<std::size_t>(std::lround(burst.start * static_cast<float>(sampleRate_)));
  const auto count =
      static_cast<std::size_t>(std::lround(burst.length * static_cast<float>(sampleRate_)));
  const float dt = 1.0f / static_cast<float>(sampleRate_);
  Noise noise(burst.seed);
  LowPass filter(burst.cutoff.from, sampleRate_);
  const bool sweeping = burst.cutoff.time > 0.0f && burst.cutoff.from != burst.cutoff.to;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = first + i;
    if (!wrap_ && index >= samples_.size()) break;
    const float t = static_cast<float>(i) * dt;
    // Moving the cutoff every 32 samples is smooth to the ear and keeps pow() off the hot path.
    if (sweeping && i % 32 == 0) filter.SetCutoff(burst.cutoff.At(t));
    At(index) += filter.Process(noise.Next()) * burst.gain * burst.envelope.At(t, burst.length);
  }
}

void Signal::ApplyLowPass(float cutoffHz) {
  LowPass filter(cutoffHz, sampleRate_);
  if (wrap_) {
    for (float s : samples_) filter.Process(s);
  }
  for (float& s : samples_) s = filter.Process(s);
}

void Signal::NormalizePeak(float peak) {
  float largest = 0.0f;
  for (float s : samples_) largest = std::max(largest, std::abs(s));
  // Also avoids dividing by zero below.
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : samples_) s *= scale;
}

void Signal::LimitRms(float rms) {
  if (samples_.empty()) return;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  const double current = std::sqrt(sum / static_cast<double>(samples_.size()));
  if (current <= rms) return;
  const auto scale = static_cast<float>(rms / current);
  for (float& s : samples_) s *= scale;
}

}  // namespace engine::synth
