#pragma once
// Measurements for checking synthesized sounds: peak level, loudness over time and a coarse
// spectrum, and a similarity score that tells whether two sounds would be heard as the same.
#include <span>
#include <vector>

namespace audio_test {

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);

// RMS in 10 ms windows over the first 1.5 s (silence past the end), scaled to a peak of 1.
std::vector<float> EnergyEnvelope(std::span<const float> samples, int sampleRate);
// Average power in 32 log-spaced bands from 50 Hz to 10 kHz, in dB below the loudest band,
// floored at -60 dB and mapped to [0, 1].
std::vector<float> BandSpectrum(std::span<const float> samples, int sampleRate);
// Pearson correlation of two equally long vectors (0 when either is constant).
float Correlation(std::span<const float> a, std::span<const float> b);

struct Similarity {
  float envelope;  // correlation of the energy envelopes
  float spectrum;  // correlation of the band spectra
  float Combined() const { return 0.5f * (envelope + spectrum); }
};
// Envelope and spectrum of one sound, computed once for many comparisons.
struct Features {
  std::vector<float> envelope;
  std::vector<float> spectrum;
};
Features Analyze(std::span<const float> samples, int sampleRate);
Similarity Compare(const Features& a, const Features& b);

}  // namespace audio_test
