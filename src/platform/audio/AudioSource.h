#pragma once
// Playback state of one sound: which clip, where in it, whether it plays, loops, how loud.
// Game code reads this state; it moves only when the frame loop calls Advance(dt), so it
// behaves the same with or without a sound device. An AudioOutput that is given the source
// each frame makes it audible. Main thread only; every call is O(1) and allocation-free.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSource {
 public:
  AudioSource();
  explicit AudioSource(const AudioClip* clip);
  // A copy has the same clip, settings and playback state, and its own identity (the mixer
  // treats it as a separate voice).
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource& other);
  // Moving keeps the identity, so a playing source that moves in memory keeps sounding.
  AudioSource(AudioSource&& other) noexcept;
  AudioSource& operator=(AudioSource&& other) noexcept;

  // Sets the clip (may be nullptr). Stops playback and rewinds.
  void SetClip(const AudioClip* clip);
  const AudioClip* Clip() const { return clip_; }

  // Starts (or resumes) playback from Time(). Already playing: nothing changes. With no clip
  // or an empty clip it logs a warning and stays stopped.
  void Play();
  // Holds the position; UnPause or Play continue from there.
  void Pause();
  // Continues a paused source; does nothing otherwise.
  void UnPause();
  // Ends playback and rewinds to 0.
  void Stop();

  // Moves the clock by `dt` seconds (times the pitch) while playing. A looping source wraps;
  // a non-looping one stops and rewinds as soon as the position reaches the clip's length.
  // Negative or non-finite dt is ignored with a warning.
  void Advance(double dt);

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }

  // Position in seconds, in [0, length). Setting it clamps into the clip (wrapping when
  // looping); a non-looping source set to its end stops. Non-finite values are ignored.
  double Time() const { return time_; }
  void SetTime(double seconds);

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Loudness in [0, 1]; values outside are clamped, non-finite ones ignored.
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  // Playback speed and pitch factor in [kMinPitch, kMaxPitch] (clamped); 1 is the clip as made.
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);

  // For the mixer: a number unique to this source, and a counter that changes whenever the
  // position jumps (play, resume, stop, seek, clip change) so the mixer resynchronizes its
  // cursor. Steady playback and loop wraps leave the cue alone.
  uint32_t Id() const { return id_; }
  uint32_t Cue() const { return cue_; }

 private:
  static uint32_t NextId();
  bool HasPlayableClip() const { return clip_ != nullptr && clip_->FrameCount() > 0; }
  void Rewind();

  const AudioClip* clip_ = nullptr;
  double time_ = 0.0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  uint32_t id_;
  uint32_t cue_ = 0;
};

}  // namespace engine
