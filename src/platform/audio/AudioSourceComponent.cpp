#include "platform/audio/AudioSourceComponent.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"

namespace engine {

AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& other)
    : Component(other), source_(other.source_.Clip()), useGameTime_(other.useGameTime_) {
  source_.SetLoop(other.source_.Loop());
  source_.SetVolume(other.source_.Volume());
  source_.SetPitch(other.source_.Pitch());
}

void AudioSourceComponent::OnEnable() {
  resumed_ = true;
  AudioSystem::Of(world()).Add(*this);
}

void AudioSourceComponent::OnDisable() {
  if (AudioSystem* system = world().FindSystem<AudioSystem>()) system->Remove(*this);
}

void AudioSourceComponent::OnDestroy() { OnDisable(); }

void AudioSourceComponent::Step(double dt) {
  // A position that jumped since the last step (play, resume, seek, stop) is published as it
  // is before the clock moves on, so the device starts exactly there.
  if (!resumed_ && source_.Cue() == steppedCue_) source_.Advance(dt);
  resumed_ = false;
  steppedCue_ = source_.Cue();
}

}  // namespace engine
