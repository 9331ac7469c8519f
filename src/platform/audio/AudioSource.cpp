/*
 * Keeps the playback state of one sound and moves its position forward by time steps,
 * independently of any device. The mixer matches its own cursors to a source by id, cue and clip,
 * so the id says which voice this is and a changed cue makes the mixer jump to the published
 * position. Starting, resuming, seeking and rewinding therefore raise the cue, while ordinary
 * advancing, looping, volume and pitch changes leave it alone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

uint32_t AudioSource::NextId() {
  // Shared by all sources; relaxed order is enough because only distinct values matter, not their
  // order against other memory.
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

AudioSource::AudioSource() : id_(NextId()) {}

AudioSource::AudioSource(const AudioClip* clip) : clip_(clip), id_(NextId()) {}

// A copy gets its own id, otherwise the mixer would take both sources for the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : clip_(other.clip_),
      time_(other.time_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playing_(other.playing_),
      paused_(other.paused_),
      id_(NextId()),
      cue_(other.cue_) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
  if (this == &other) return *this;
  // Saved first because the move assignment below overwrites both the id and the cue.
  const uint32_t keepId = id_;
  const uint32_t nextCue = cue_ + 1;
  *this = AudioSource(other);  // move-assign from a fresh copy
  id_ = keepId;
  cue_ = nextCue;  // this voice now plays something else: the mixer must resync
  return *this;
}

// The voice moves along with its id and cue, so the mixer's cursor carries on without a jump. The
// source left behind is stopped and takes a new id, so the two never share one.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : clip_(other.clip_),
      time_(other.time_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playing_(other.playing_),
      paused_(other.paused_),
      id_(other.id_),
      cue_(other.cue_) {
  other.playing_ = false;
  other.paused_ = false;
  other.id_ = NextId();
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this == &other) return *this;
  clip_ = other.clip_;
  time_ = other.time_;
  volume_ = other.volume_;
  pitch_ = other.pitch_;
  loop_ = other.loop_;
  playing_ = other.playing_;
  paused_ = other.paused_;
  id_ = other.id_;
  cue_ = other.cue_;
  other.playing_ = false;
  other.paused_ = false;
  other.id_ = NextId();
  return *this;
}

void AudioSource::Rewind() {
  time_ = 0.0;
  ++cue_;
}

void AudioSource::SetClip(const AudioClip* clip) {
  clip_ = clip;
  playing_ = false;
  paused_ = false;
  Rewind();
}

void AudioSource::Play() {
  if (playing_) return;
  if (!HasPlayableClip()) {
    Debug::LogWarning(clip_ == nullptr ? "AudioSource: Play with no clip; nothing plays"
                                       : "AudioSource: Play with empty clip '" + clip_->Name() +
                                             "'; nothing plays");
    return;
  }
  playing_ = true;
  paused_ = false;
  // Playback starts from time_, which may be a paused or sought position, and the new cue puts the
  // mixer's cursor there.
  ++cue_;
}

void AudioSource::Pause() {
  if (!playing_) return;
  // The position and cue stay as they are; UnPause raises the cue when the sound resumes.
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
  ++cue_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  Rewind();
}

void AudioSource::Advance(double dt) {
  if (!std::isfinite(dt) || dt < 0.0) {
    Debug::LogWarning("AudioSource: ignored time step " + std::to_string(dt));
    return;
  }
  if (!playing_) return;
  // The clip is set here: playing starts only after Play has checked it, and SetClip stops
  // playback.
  const double length = clip_->Length();
  time_ += dt * pitch_;
  if (time_ < length) return;
  if (loop_) {
    // Keeps the overshoot so the loop stays in time: in a 2 s clip, 1.9 s plus a 0.1 s step at
    // pitch 2 is 2.1 s and wraps to 0.1 s. The cue is unchanged because the mixer wraps its own
    // cursor.
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    Rewind();
  }
}

void AudioSource::SetTime(double seconds) {
  if (!std::isfinite(seconds)) {
    Debug::LogWarning("AudioSource: ignored non-finite time");
    return;
  }
  const double length = clip_ != nullptr ? clip_->Length() : 0.0;
  ++cue_;
  if (length <= 0.0) {
    time_ = 0.0;
    return;
  }
  if (loop_) {
    time_ = std::fmod(seconds, length);
    // fmod keeps the sign of its input, so seeking to -0.5 s in a 2 s loop gives -0.5 and then 1.5
    // s.
    if (time_ < 0.0) time_ += length;
    return;
  }
  time_ = std::max(seconds, 0.0);
  // Seeking a non-looping sound to its end or beyond counts as finishing it: it stops, rewound to
  // the start.
  if (time_ >= length) {
    time_ = 0.0;
    playing_ = false;
    paused_ = false;
  }
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Debug::LogWarning("AudioSource: ignored non-finite volume");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Debug::LogWarning("AudioSource: ignored non-finite pitch");
    return;
  }
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace engine
