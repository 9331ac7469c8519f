#pragma once
// Turns the playing AudioSources into a stream of samples for a sound device.
//
// Two threads meet here. The main thread publishes, once per frame, a snapshot of every
// playing source (clip, position, volume, pitch, loop) into a fixed triple buffer and hands it
// over with one atomic exchange. The audio thread picks up the newest snapshot at the start of
// each Mix call and mixes with cursors of its own, so playback is smooth between frames. A
// cursor follows its source while the source's cue is unchanged, and jumps to the published
// position when the cue changes (play, stop, seek, resume) or when it drifts more than
// kResyncSeconds away from it. Neither side allocates, locks or waits.
//
// The sum of the voices goes through a peak limiter before it leaves, so a moment where many
// sounds start together (a row of deaths, a gate and a fight at once) is squeezed under full
// scale instead of being cut flat. Below kLimitFrom the mix passes untouched: every game sound
// is made with its peak just under it, so one sound at full volume keeps its exact level.
// Above, the gain follows the mix's peak envelope, which rises at once with the sum (no
// sample gets through unlimited) and falls back over kLimiterReleaseSeconds (so the gain moves
// smoothly, without pumping on every wave), and bends the level towards kCeiling with a soft
// knee (the same slope at kLimitFrom, never reaching the ceiling).
//
// A clip referenced by a published source must stay alive until the mixer is gone or Reset.
#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "platform/audio/AudioSource.h"

namespace engine {

class AudioMixer {
 public:
  // Voices heard at once; sources published beyond this are not heard (one warning).
  static constexpr int kMaxVoices = 64;
  // Largest gap between the mixer's cursor and the published position before it snaps back.
  static constexpr double kResyncSeconds = 0.25;
  // Mix level where the limiter starts to act, the level it never reaches, and how fast its
  // gain recovers after a loud moment (time constant of the envelope's fall).
  static constexpr float kLimitFrom = 0.9f;
  static constexpr float kCeiling = 0.98f;
  static constexpr double kLimiterReleaseSeconds = 0.12;

  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // --- main thread ---
  // Starts a new snapshot. O(1).
  void BeginPublish();
  // Adds one source to the snapshot if it is playing (others are silent anyway). O(1).
  void Add(const AudioSource& source);
  // Hands the snapshot to the audio thread. O(1), one atomic exchange.
  void EndPublish();
  // BeginPublish, Add for each source (null entries skipped), EndPublish.
  void Publish(std::span<const AudioSource* const> sources);
  // Forgets every voice and snapshot, so no clip is referenced any more. Only while no Mix
  // call runs or can start (AudioOutput::StopAll arranges that with the device lock). O(1).
  void Reset();

  // --- audio thread (or a test calling it directly) ---
  // Writes `frames` interleaved frames of `channels` channels at `sampleRate` into `out`,
  // replacing what was there; every channel gets the same mono mix, limited to within
  // ±kCeiling.
  // O(frames * voices); no allocation, no lock.
  void Mix(float* out, int frames, int channels, int sampleRate);
  // Total frames produced by Mix so far; safe to read from any thread.
  uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    uint32_t id = 0;
    uint32_t cue = 0;
    double position = 0.0;  // seconds into the clip
    float volume = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
  };
  struct Snapshot {
    std::array<Voice, kMaxVoices> voices{};
    int count = 0;
  };
  // The audio thread's own playback cursor for one voice.
  struct Cursor {
    Voice voice{};
    double frame = 0.0;       // position in clip frames
    float lastVolume = 0.0f;  // volume reached at the end of the previous chunk
    bool finished = false;    // a non-looping voice ran off its end
  };

  static constexpr int kFreshBit = 4;
  static constexpr int kChunkFrames = 256;

  void TakeNewestSnapshot();
  void Adopt(const Snapshot& snapshot);
  void MixVoice(Cursor& cursor, float* mono, int frames, int sampleRate);
  void Limit(float* mono, int frames, int sampleRate);

  // Triple buffer: main thread owns buffers_[writeIndex_], audio thread buffers_[readIndex_],
  // the third is parked in middle_ (plus kFreshBit when it holds a newer snapshot).
  std::array<Snapshot, 3> buffers_{};
  int writeIndex_ = 0;
  std::atomic<int> middle_{1};
  int readIndex_ = 2;
  bool warnedOverflow_ = false;

  // Audio thread only.
  std::array<Cursor, kMaxVoices> cursors_{};
  std::array<Cursor, kMaxVoices> scratchCursors_{};
  int cursorCount_ = 0;
  std::array<float, kChunkFrames> mono_{};
  float envelope_ = 0.0f;  // the limiter's peak envelope
  std::atomic<uint64_t> framesMixed_{0};
};

}  // namespace engine
