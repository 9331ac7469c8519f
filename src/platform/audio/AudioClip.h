#pragma once
// A named, immutable mono sound held in memory: float samples in [-1, 1] or 16-bit integers,
// at 44100 or 22050 frames per second. Clips are made once (see SoundBank) and shared by
// pointer: a clip must outlive every AudioSource and AudioOutput that refers to it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Float32, Int16 };

class AudioClip {
 public:
  static constexpr int kRateHigh = 44100;
  static constexpr int kRateLow = 22050;

  // Builds a clip from float samples (copied by move). Returns nothing and logs an error when
  // the rate is not one of the two supported rates. O(1).
  static std::optional<AudioClip> FromFloat(std::string name, int sampleRate,
                                            std::vector<float> samples);
  // Same for 16-bit samples (full scale 32767).
  static std::optional<AudioClip> FromInt16(std::string name, int sampleRate,
                                            std::vector<int16_t> samples);
  // Converts float samples to 16-bit (clamped to [-1, 1], rounded) and builds a clip. O(n).
  static std::optional<AudioClip> QuantizedToInt16(std::string name, int sampleRate,
                                                   std::span<const float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  SampleFormat Format() const { return format_; }
  // Number of sample frames (one sample per frame: clips are mono).
  std::size_t FrameCount() const;
  // Length in seconds: FrameCount / SampleRate.
  double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }

  // One sample as a float in [-1, 1], whatever the storage. Out-of-range frames read as 0.
  float SampleAt(std::size_t frame) const;
  // Raw storage; the span of the other format is empty.
  std::span<const float> FloatSamples() const { return floatSamples_; }
  std::span<const int16_t> Int16Samples() const { return intSamples_; }
  // Copies every sample into floats (for analysis). O(n), allocates.
  std::vector<float> ToFloat() const;

 private:
  AudioClip(std::string name, int sampleRate, SampleFormat format)
      : name_(std::move(name)), sampleRate_(sampleRate), format_(format) {}
  static bool CheckRate(const std::string& name, int sampleRate);

  std::string name_;
  int sampleRate_;
  SampleFormat format_;
  std::vector<float> floatSamples_;
  std::vector<int16_t> intSamples_;
};

}  // namespace engine
