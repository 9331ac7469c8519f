/*
 * Builds clips through factories that check the rate before a clip exists, then move the samples
 * into the one vector matching the format. The other vector stays empty, so the format tag decides
 * which storage the readers use. Quantizing ends in the 16-bit factory, and both layouts read back
 * through the same float accessor.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

bool AudioClip::CheckRate(const std::string& name, int sampleRate) {
  if (sampleRate == kRateHigh || sampleRate == kRateLow) return true;
  Debug::LogError("AudioClip '" + name + "': unsupported sample rate " +
                  std::to_string(sampleRate) + " (use 44100 or 22050)");
  return false;
}

std::optional<AudioClip> AudioClip::FromFloat(std::string name, int sampleRate,
                                              std::vector<float> samples) {
  if (!CheckRate(name, sampleRate)) return std::nullopt;
  AudioClip clip(std::move(name), sampleRate, SampleFormat::Float32);
  clip.floatSamples_ = std::move(samples);
  return clip;
}

std::optional<AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                              std::vector<int16_t> samples) {
  if (!CheckRate(name, sampleRate)) return std::nullopt;
  AudioClip clip(std::move(name), sampleRate, SampleFormat::Int16);
  clip.intSamples_ = std::move(samples);
  return clip;
}

std::optional<AudioClip> AudioClip::QuantizedToInt16(std::string name, int sampleRate,
                                                     std::span<const float> samples) {
  // Sized up front because std::transform writes into existing elements and does not grow the
  // vector.
  std::vector<int16_t> quantized(samples.size());
  // Clamping first keeps out-of-range samples from overflowing int16_t: 1.5 becomes 32767. Halves
  // round away from zero, so 0.5 gives 16383.5 and is stored as 16384.
  std::transform(samples.begin(), samples.end(), quantized.begin(), [](float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  // The rate is checked only here, so an unsupported one is refused after the conversion has been
  // done.
  return FromInt16(std::move(name), sampleRate, std::move(quantized));
}

std::size_t AudioClip::FrameCount() const {
  return format_ == SampleFormat::Float32 ? floatSamples_.size() : intSamples_.size();
}

float AudioClip::SampleAt(std::size_t frame) const {
  if (format_ == SampleFormat::Float32)
    return frame < floatSamples_.size() ? floatSamples_[frame] : 0.0f;
  // -32768 would read slightly below -1; clamp so every clip stays within full scale.
  return frame < intSamples_.size() ? std::max(-1.0f, intSamples_[frame] * (1.0f / 32767.0f))
                                    : 0.0f;
}

std::vector<float> AudioClip::ToFloat() const {
  std::vector<float> out(FrameCount());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = SampleAt(i);
  return out;
}

}  // namespace engine
