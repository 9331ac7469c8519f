#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AlsaMessages.h"
#include "platform/core/Log.h"

namespace engine {

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
  if (IsOpen()) return true;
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device starts paused, so the callback cannot read these before they are set.
  device_ = device;
  sampleRate_ = obtained.freq;
  channels_ = obtained.channels;
  Debug::Log("Audio: " + std::string(SDL_GetCurrentAudioDriver()) + " device open, " +
             std::to_string(sampleRate_) + " Hz, " + std::to_string(channels_) + " channel(s)");
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Close() {
  if (!IsOpen()) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  sampleRate_ = 0;
  channels_ = 0;
}

void AudioOutput::StopAll() {
  if (!IsOpen()) {
    mixer_.Reset();
    return;
  }
  SDL_LockAudioDevice(device_);
  mixer_.Reset();
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const int channels = output->channels_;
  const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<unsigned>(channels));
  output->mixer_.Mix(reinterpret_cast<float*>(stream), frames, channels, output->sampleRate_);
}

}  // namespace engine
