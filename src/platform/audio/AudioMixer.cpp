#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

void AudioMixer::BeginPublish() { buffers_[writeIndex_].count = 0; }

void AudioMixer::Add(const AudioSource& source) {
  if (!source.IsPlaying() || source.Clip() == nullptr || source.Clip()->FrameCount() == 0) return;
  Snapshot& snapshot = buffers_[writeIndex_];
  if (snapshot.count == kMaxVoices) {
    if (!warnedOverflow_) {
      Debug::LogWarning("AudioMixer: more than " + std::to_string(kMaxVoices) +
                        " sources playing; the extra ones are not heard");
      warnedOverflow_ = true;
    }
    return;
  }
  snapshot.voices[snapshot.count++] =
      Voice{source.Clip(),   source.Id(),    source.Cue(), source.Time(),
            source.Volume(), source.Pitch(), source.Loop()};
}

void AudioMixer::EndPublish() {
  const int previous = middle_.exchange(writeIndex_ | kFreshBit, std::memory_order_acq_rel);
  writeIndex_ = previous & ~kFreshBit;
}

void AudioMixer::Publish(std::span<const AudioSource* const> sources) {
  BeginPublish();
  for (const AudioSource* source : sources)
    if (source != nullptr) Add(*source);
  EndPublish();
}

void AudioMixer::Reset() {
  for (Snapshot& snapshot : buffers_) snapshot.count = 0;
  middle_.store(middle_.load() & ~kFreshBit);
  cursorCount_ = 0;
  envelope_ = 0.0f;
}

void AudioMixer::TakeNewestSnapshot() {
  if ((middle_.load(std::memory_order_relaxed) & kFreshBit) == 0) return;
  const int previous = middle_.exchange(readIndex_, std::memory_order_acq_rel);
  readIndex_ = previous & ~kFreshBit;
  Adopt(buffers_[readIndex_]);
}

// Matches the new snapshot's voices with the running cursors by source id. Voices that are
// gone fall silent; new ones start where their source is.
void AudioMixer::Adopt(const Snapshot& snapshot) {
  for (int i = 0; i < snapshot.count; ++i) {
    const Voice& voice = snapshot.voices[i];
    const double rate = voice.clip->SampleRate();
    double published = voice.position * rate;
    // A position given as a whole number of frames should land on that frame, not a hair
    // before it (which would interpolate towards the next sample).
    if (std::abs(published - std::round(published)) < 1e-6) published = std::round(published);
    Cursor next{voice, published, voice.volume, false};
    for (int j = 0; j < cursorCount_; ++j) {
      const Cursor& old = cursors_[j];
      if (old.voice.id != voice.id || old.voice.cue != voice.cue || old.voice.clip != voice.clip)
        continue;
      double drift = std::abs(old.frame - published);
      const double frames = static_cast<double>(voice.clip->FrameCount());
      if (voice.loop) drift = std::min(drift, frames - drift);
      if (drift <= kResyncSeconds * rate) {
        next.frame = old.frame;
        next.finished = old.finished;
      }
      next.lastVolume = old.lastVolume;
      break;
    }
    scratchCursors_[i] = next;
  }
  cursorCount_ = snapshot.count;
  std::copy_n(scratchCursors_.begin(), cursorCount_, cursors_.begin());
}

namespace {

float ToFloat(float sample) { return sample; }
float ToFloat(int16_t sample) { return std::max(-1.0f, sample * (1.0f / 32767.0f)); }

// Adds one voice into `mono`, reading `samples` from `frame` at `step` frames per output
// frame with linear interpolation. Returns false when a non-looping voice ran off its end.
template <typename Sample>
bool Render(std::span<const Sample> samples, bool loop, double& frame, double step, float* mono,
            int frames, float volumeFrom, float volumeStep) {
  const auto length = static_cast<double>(samples.size());
  const std::size_t last = samples.size() - 1;
  for (int i = 0; i < frames; ++i) {
    if (frame >= length) {
      if (!loop) return false;
      frame = std::fmod(frame, length);
    }
    const auto index = static_cast<std::size_t>(frame);
    const auto fraction = static_cast<float>(frame - static_cast<double>(index));
    const float a = ToFloat(samples[index]);
    const float b = index < last ? ToFloat(samples[index + 1]) : (loop ? ToFloat(samples[0]) : a);
    mono[i] += (a + (b - a) * fraction) * (volumeFrom + volumeStep * static_cast<float>(i));
    frame += step;
  }
  return true;
}

}  // namespace

void AudioMixer::MixVoice(Cursor& cursor, float* mono, int frames, int sampleRate) {
  const AudioClip& clip = *cursor.voice.clip;
  const double step = cursor.voice.pitch * clip.SampleRate() / static_cast<double>(sampleRate);
  // Ramp the volume over the chunk so changes do not click.
  const float from = cursor.lastVolume;
  const float volumeStep = (cursor.voice.volume - from) / static_cast<float>(frames);
  const bool loop = cursor.voice.loop;
  const bool running =
      clip.Format() == SampleFormat::Float32
          ? Render(clip.FloatSamples(), loop, cursor.frame, step, mono, frames, from, volumeStep)
          : Render(clip.Int16Samples(), loop, cursor.frame, step, mono, frames, from, volumeStep);
  cursor.finished = !running;
  cursor.lastVolume = cursor.voice.volume;
}

namespace {

// The level a peak envelope above kLimitFrom is brought to.
float LimitedLevel(float envelope) {
  constexpr float kRoom = AudioMixer::kCeiling - AudioMixer::kLimitFrom;
  const float level = AudioMixer::kLimitFrom + kRoom * std::tanh((envelope - AudioMixer::kLimitFrom) / kRoom);
  return std::min(level, AudioMixer::kCeiling);  // tanh rounds to 1 for a loud sum
}

}  // namespace

// |out| = |in| * level(e) / e <= level(e) <= kCeiling, since the envelope e is at least |in|.
void AudioMixer::Limit(float* mono, int frames, int sampleRate) {
  const auto fall = static_cast<float>(std::exp(-1.0 / (kLimiterReleaseSeconds * sampleRate)));
  for (int i = 0; i < frames; ++i) {
    envelope_ = std::max(std::fabs(mono[i]), envelope_ * fall);
    if (envelope_ > kLimitFrom) mono[i] *= LimitedLevel(envelope_) / envelope_;
  }
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
  if (out == nullptr || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
  TakeNewestSnapshot();
  for (int done = 0; done < frames;) {
    const int count = std::min(kChunkFrames, frames - done);
    std::fill_n(mono_.begin(), count, 0.0f);
    for (int v = 0; v < cursorCount_; ++v) {
      Cursor& cursor = cursors_[v];
      if (!cursor.finished) MixVoice(cursor, mono_.data(), count, sampleRate);
    }
    Limit(mono_.data(), count, sampleRate);
    float* target = out + static_cast<std::ptrdiff_t>(done) * channels;
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c) target[i * channels + c] = mono_[i];
    done += count;
  }
  framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace engine
