#pragma once
// The sound device. Open() asks SDL for an output device (float samples, stereo preferred,
// 44100 Hz preferred) and mixes the published sources into it on SDL's audio thread. Without a
// device — headless runs, no driver, SDL_AUDIODRIVER=dummy finding none — it stays closed and
// silent, logs one debug line, and everything else works the same: publishing is harmless and
// sources keep their own state either way.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

struct SDL_Thread;

#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioOutput {
 public:
  AudioOutput() = default;
  // Closes the device (waits for a running callback to return).
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Starts SDL's audio subsystem and opens the default output device. Returns whether a device
  // is open; on failure logs a debug line and stays silent. Costs a driver start-up and one
  // audio thread; calling it again while open does nothing (a background open is waited for).
  bool Open();
  // Open on a thread of its own, returning at once: the driver start-up (a device probe of
  // about a tenth of a second on a desktop) overlaps the first frames instead of delaying
  // them. Until the device is open the output behaves as a closed one: silent, with Publish
  // and StopAll harmless; sounds published meanwhile are heard once it opens. Call it after
  // SDL's video subsystem is up, from the thread that runs the frames.
  void OpenInBackground();
  // Waits for a background open to end; returns IsOpen().
  bool FinishOpening();
  // Stops and closes the device and SDL's audio subsystem (after a background open ends).
  // Safe to call when closed.
  void Close();
  bool IsOpen() const { return device_.load(std::memory_order_acquire) != 0; }

  // Format obtained from the device (0 while closed).
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // Sample frames handed to the device since it opened: where a sound started now begins in
  // a recording of the output (the disk driver's file), within one device buffer.
  uint64_t FramesWritten() const { return framesWritten_.load(std::memory_order_relaxed); }

  // Main thread, once per frame after the sources advanced: makes the playing ones audible.
  // O(sources), no allocation, no lock. Works (and does nothing audible) when closed.
  void Publish(std::span<const AudioSource* const> sources) { mixer_.Publish(sources); }
  // Silences everything at once and guarantees that the audio thread refers to no clip any
  // more: call it before freeing clips that were published (a scene's own sounds). Waits for
  // a running callback to finish (under a millisecond). The next Publish is heard as usual.
  void StopAll();
  // For callers that gather sources one by one: BeginPublish, Add, EndPublish.
  AudioMixer& Mixer() { return mixer_; }
  const AudioMixer& Mixer() const { return mixer_; }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  bool OpenDevice();

  AudioMixer mixer_;
  // An SDL thread, so that SDL frees what it keeps per thread when the thread ends.
  SDL_Thread* opener_ = nullptr;
  // Held while the device is switched on and while StopAll works without the device lock, so
  // the audio thread never starts in the middle of an unlocked StopAll.
  std::mutex startMutex_;
  std::atomic<uint32_t> device_{0};
  int sampleRate_ = 0;
  int channels_ = 0;
  std::atomic<uint64_t> framesWritten_{0};
};

}  // namespace engine
