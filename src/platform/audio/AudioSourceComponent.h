#pragma once
// An AudioSource attached to a game object. The AudioSystem moves its clock every frame while
// the component is enabled and its object active, and hands it to the sound device when one is
// attached. Game logic reads isPlaying() and time(); they move the same with or without a
// device.
//
// Clock: unscaled time by default, like a real sound device (a sound keeps playing while the
// game's time scale is 0 under a popup or a video); SetUseGameTime(true) makes a source follow
// scaled time instead, so it freezes with the game.
//
// Inactive objects: while the component is disabled or its object inactive, the source is
// frozen and silent. It keeps its playing flag and position and goes on from there when it is
// active again, so deactivating a parent silences everything under it and reactivating it
// restores it. Every call below still works while frozen; a Play takes effect (is heard and
// advances) once the object is active.
//
// First frame: a source that starts, resumes or seeks during a frame is not advanced in that
// frame's audio step, so the device hears it from the position it was given (its attack is
// not cut by one frame's worth of samples). It advances from the next frame on.
//
// Copies made by Instantiate keep the clip and the settings (loop, volume, pitch, clock) but
// start stopped at time 0. Main thread only; every call is O(1) and allocation-free.
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace engine {

class AudioSourceComponent final : public Component {
  ENGINE_COMPONENT(AudioSourceComponent)

 public:
  AudioSourceComponent() = default;
  explicit AudioSourceComponent(const AudioClip* clip) : source_(clip) {}
  AudioSourceComponent(const AudioSourceComponent& other);

  // The clip to play (may be nullptr). Setting it stops playback and rewinds. The clip must
  // outlive the component and any device it was heard on: use SoundLibrary's clips.
  const AudioClip* clip() const { return source_.Clip(); }
  void SetClip(const AudioClip* clip) { source_.SetClip(clip); }

  // Starts or resumes from time(); already playing: nothing changes. No clip: a warning.
  void Play() { source_.Play(); }
  // Holds the position; UnPause or Play continue from it.
  void Pause() { source_.Pause(); }
  // Continues a paused source; does nothing otherwise.
  void UnPause() { source_.UnPause(); }
  // Ends playback and rewinds to 0.
  void Stop() { source_.Stop(); }

  bool isPlaying() const { return source_.IsPlaying(); }
  bool isPaused() const { return source_.IsPaused(); }
  // Position in seconds in [0, clip length). Setting it clamps into the clip (wraps when
  // looping); a non-looping source set to its end stops.
  double time() const { return source_.Time(); }
  void SetTime(double seconds) { source_.SetTime(seconds); }

  bool loop() const { return source_.Loop(); }
  void SetLoop(bool loop) { source_.SetLoop(loop); }
  // Loudness in [0, 1], clamped.
  float volume() const { return source_.Volume(); }
  void SetVolume(float volume) { source_.SetVolume(volume); }
  // Speed and pitch factor, clamped to [AudioSource::kMinPitch, kMaxPitch].
  float pitch() const { return source_.Pitch(); }
  void SetPitch(float pitch) { source_.SetPitch(pitch); }

  // Whether the clock follows the game's scaled time (true) or unscaled time (false, default).
  bool useGameTime() const { return useGameTime_; }
  void SetUseGameTime(bool useGameTime) { useGameTime_ = useGameTime; }

  // The playback state, for the mixer and for tools.
  const AudioSource& source() const { return source_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  // Called by the AudioSystem once per frame with the delta of this source's clock.
  void Step(double dt);

  AudioSource source_;
  bool useGameTime_ = false;
  uint32_t steppedCue_ = 0;  // the source's cue after the last step
  bool resumed_ = false;     // enabled since the last step: hold it where it is once
  int systemSlot_ = -1;
};

}  // namespace engine
