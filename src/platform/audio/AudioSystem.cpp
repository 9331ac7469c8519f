/*
 * Keeps a flat list of registered sources, moves their clocks each frame, then hands the playing
 * ones to the output. Each source stores its own index in that list, so it can leave without a
 * search. Clocks move before publishing, so the output sees this frame's positions.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSourceComponent.h"

namespace engine {

AudioSystem::~AudioSystem() {
  if (output_) output_->StopAll();
}

AudioSystem& AudioSystem::Of(World& world) {
  AudioSystem& system = world.System<AudioSystem>();
  system.world_ = &world;
  return system;
}

void AudioSystem::Step() {
  if (!world_) return;
  const TimeState& time = world_->time();
  Advance(time.deltaTime, time.unscaledDeltaTime);
  Publish();
}

void AudioSystem::Advance(float scaledSeconds, float unscaledSeconds) {
  for (AudioSourceComponent* source : sources_)
    source->Step(source->useGameTime_ ? scaledSeconds : unscaledSeconds);
}

void AudioSystem::Publish() {
  published_.clear();
  if (!output_) return;
  for (const AudioSourceComponent* source : sources_)
    if (source->source_.IsPlaying()) published_.push_back(&source->source_);
  output_->Publish(published_);
}

void AudioSystem::SetOutput(AudioOutput* output) {
  if (output == output_) return;
  if (output_) output_->StopAll();
  output_ = output;
  published_.clear();
}

void AudioSystem::Add(AudioSourceComponent& source) {
  if (source.systemSlot_ >= 0) return;
  source.systemSlot_ = static_cast<int>(sources_.size());
  sources_.push_back(&source);
  // Publish pushes at most one pointer per source, so matching the capacity here keeps it from
  // allocating during a frame.
  if (published_.capacity() < sources_.capacity()) published_.reserve(sources_.capacity());
}

// Swap-removal: the order of sources is not meaningful.
void AudioSystem::Remove(AudioSourceComponent& source) {
  const int slot = source.systemSlot_;
  if (slot < 0 || slot >= static_cast<int>(sources_.size()) || sources_[slot] != &source) return;
  AudioSourceComponent* last = sources_.back();
  sources_[slot] = last;
  last->systemSlot_ = slot;
  sources_.pop_back();
  // Must come after the swap: when the source is itself the last entry, setting last->systemSlot_
  // has just written its old slot back.
  source.systemSlot_ = -1;
}

}  // namespace engine
