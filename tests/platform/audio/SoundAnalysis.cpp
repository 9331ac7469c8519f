/*
 * Turns raw samples into a loudness curve and a coarse spectrum, then scores how alike two sounds
 * are. Analyze computes both curves for one sound, and Compare correlates them pairwise. The
 * curves have fixed lengths of 150 and 32 whatever the clip's length or rate, so sounds recorded
 * at different rates can be compared directly. Each curve is scaled to its own loudest entry,
 * which takes the volume out of the result.
 */
#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace audio_test {
namespace {

// In-place radix-2 transform without scaling. The length must be a power of two; BandSpectrum
// passes 512 or 1024.
void Fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    // Steps j through the bit-reversed order by adding one at the top bit and carrying downwards:
    // for n = 8, j runs 4, 2, 6 as i runs 1, 2, 3. Swapping only when i < j keeps a pair from
    // being swapped back.
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> root(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto even = data[start + k];
        const auto odd = data[start + k + len / 2] * w;
        data[start + k] = even + odd;
        data[start + k + len / 2] = even - odd;
        w *= root;
      }
    }
  }
}

}  // namespace

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<float> EnergyEnvelope(std::span<const float> samples, int sampleRate) {
  // 441 samples at 44100 Hz; at 22050 Hz the division truncates to 220.
  const std::size_t window = static_cast<std::size_t>(sampleRate / 100);
  std::vector<float> envelope(150, 0.0f);
  for (std::size_t w = 0; w < envelope.size(); ++w) {
    const std::size_t begin = w * window;
    if (begin >= samples.size()) break;
    envelope[w] = Rms(samples.subspan(begin, std::min(window, samples.size() - begin)));
  }
  const float top = *std::max_element(envelope.begin(), envelope.end());
  // An all-silent input keeps its zeros instead of dividing by zero.
  if (top > 0.0f)
    for (float& e : envelope) e /= top;
  return envelope;
}

std::vector<float> BandSpectrum(std::span<const float> samples, int sampleRate) {
  // Frames of about 23 ms at either rate, half overlapping, Hann window.
  const std::size_t size = sampleRate > 30000 ? 1024 : 512;
  std::vector<double> power(size / 2, 0.0);
  std::vector<std::complex<double>> frame(size);
  // The first frame always runs, padded with zeros if the sound is shorter. Later frames must fit
  // completely, so a shorter tail is left out.
  for (std::size_t start = 0; start == 0 || start + size <= samples.size(); start += size / 2) {
    for (std::size_t i = 0; i < size; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (size - 1));
      frame[i] = start + i < samples.size() ? samples[start + i] * hann : 0.0;
    }
    Fft(frame);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
  }
  constexpr int kBands = 32;
  const double low = 50.0, high = 10000.0;
  const double binHz = static_cast<double>(sampleRate) / static_cast<double>(size);
  // The tiny start value marks a band as empty for the loop below and keeps the logarithm finite
  // for silence.
  std::vector<double> bands(kBands, 1e-30);
  for (std::size_t k = 1; k < power.size(); ++k) {
    const double hz = k * binHz;
    if (hz < low || hz >= high) continue;
    // Equal frequency ratios get equal widths: 1000 Hz gives 32 * ln 20 / ln 200, about 18.1, so
    // band 18. Excluding 10 kHz above keeps the index below 32.
    const int band = static_cast<int>(kBands * std::log(hz / low) / std::log(high / low));
    bands[band] += power[k];
  }
  // Bands narrower than one bin stay empty at low frequencies; give them their bin's share.
  for (int b = 0; b < kBands; ++b) {
    if (bands[b] > 1e-30) continue;
    const double centre = low * std::pow(high / low, (b + 0.5) / kBands);
    // Takes the bin nearest the band's centre. Band 0 is centred near 54 Hz and bins are about 43
    // Hz apart, so it reads bin 1.
    bands[b] += power[std::min(power.size() - 1, static_cast<std::size_t>(centre / binHz + 0.5))];
  }
  const double top = *std::max_element(bands.begin(), bands.end());
  std::vector<float> spectrum(kBands);
  for (int b = 0; b < kBands; ++b) {
    const double db = 10.0 * std::log10(bands[b] / top);
    spectrum[b] = static_cast<float>((std::max(db, -60.0) + 60.0) / 60.0);
  }
  return spectrum;
}

float Correlation(std::span<const float> a, std::span<const float> b) {
  const std::size_t n = std::min(a.size(), b.size());
  double meanA = 0, meanB = 0;
  for (std::size_t i = 0; i < n; ++i) {
    meanA += a[i];
    meanB += b[i];
  }
  meanA /= n;
  meanB /= n;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  // Also covers empty input, where both sums stay 0.
  if (aa <= 0 || bb <= 0) return 0.0f;
  return static_cast<float>(ab / std::sqrt(aa * bb));
}

Features Analyze(std::span<const float> samples, int sampleRate) {
  return {EnergyEnvelope(samples, sampleRate), BandSpectrum(samples, sampleRate)};
}

Similarity Compare(const Features& a, const Features& b) {
  return {Correlation(a.envelope, b.envelope), Correlation(a.spectrum, b.spectrum)};
}

}  // namespace audio_test
