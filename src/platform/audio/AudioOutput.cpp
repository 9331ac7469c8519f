/*
 * Opens an SDL audio device, on the calling thread or a helper thread, and feeds it from the mixer
 * through a callback. Opening, closing and reopening first join a pending helper, so two opens
 * never overlap. The device id doubles as the open flag and is stored only once the obtained
 * format is in place. Clearing the mixer is guarded by the start mutex while closed and by SDL's
 * device lock while open.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AlsaMessages.h"
#include "platform/core/Log.h"

namespace engine {

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
  FinishOpening();
  if (IsOpen()) return true;
  return OpenDevice();
}

void AudioOutput::OpenInBackground() {
  FinishOpening();
  if (IsOpen()) return;
  opener_ = SDL_CreateThread(
      [](void* self) {
        static_cast<AudioOutput*>(self)->OpenDevice();
        return 0;
      },
      "audio-open", this);
  if (!opener_) OpenDevice();  // no thread to be had: open here instead
}

bool AudioOutput::FinishOpening() {
  if (opener_) {
    // Waiting also releases the SDL thread, so the handle is cleared to keep it from being waited
    // on twice.
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
  }
  return IsOpen();
}

bool AudioOutput::OpenDevice() {
  RouteAlsaMessagesToLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::Log(std::string("Audio: no sound driver (") + SDL_GetError() + "); running silent");
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AudioClip::kRateHigh;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 512;  // about 12 ms at 44.1 kHz
  wanted.callback = &AudioOutput::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Any rate and channel count will do (the mixer adapts); the sample format stays float.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    Debug::Log(std::string("Audio: no sound device (") + SDL_GetError() + "); running silent");
    // Balances the successful init above; Close does this only for a device that did open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device starts paused, so the callback cannot read these before they are set.
  sampleRate_ = obtained.freq;
  channels_ = obtained.channels;
  Debug::Log("Audio: " + std::string(SDL_GetCurrentAudioDriver()) + " device open, " +
             std::to_string(sampleRate_) + " Hz, " + std::to_string(channels_) + " channel(s)");
  // Taken before the device is unpaused, so a StopAll that found the output closed finishes its
  // reset before the first callback can run.
  std::lock_guard<std::mutex> starting(startMutex_);
  device_.store(device, std::memory_order_release);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioOutput::Close() {
  FinishOpening();
  if (!IsOpen()) return;
  // Closed before the fields are cleared: a callback still running divides by channels_, which
  // must not be 0 yet.
  SDL_CloseAudioDevice(device_.load());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_.store(0);
  sampleRate_ = 0;
  channels_ = 0;
  framesWritten_ = 0;
}

void AudioOutput::StopAll() {
  {
    std::lock_guard<std::mutex> starting(startMutex_);
    if (!IsOpen()) {  // no audio thread mixes, and none starts before this returns
      mixer_.Reset();
      return;
    }
  }
  const SDL_AudioDeviceID device = device_.load();
  // SDL holds this lock around the callback, so the reset cannot overlap a Mix call.
  SDL_LockAudioDevice(device);
  mixer_.Reset();
  SDL_UnlockAudioDevice(device);
}

void AudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const int channels = output->channels_;
  // SDL counts bytes over all channels: 4096 bytes of stereo float are 4096 / 8 = 512 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<unsigned>(channels));
  output->mixer_.Mix(reinterpret_cast<float*>(stream), frames, channels, output->sampleRate_);
  output->framesWritten_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace engine
