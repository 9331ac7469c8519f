#pragma once
// The hammer's strike sound. PlayEff is bound to the hammer's animation: the animation event
// named `strikeEvent` on this object's animator plays it.
#include <string>
#include <string_view>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class HammerSound : public engine::Component {
  ENGINE_COMPONENT(HammerSound)

 public:
  engine::Ref<engine::AudioSourceComponent> audio;  // the strike sound
  std::string strikeEvent = "Strike";              // the animation event that plays it

  HammerSound() = default;
  void Fields(auto& v) { v(audio, strikeEvent); }

  // Plays `audio` while sound effects are switched on; otherwise nothing.
  void PlayEff();

  void OnAnimationEvent(std::string_view name) override {
    if (name == strikeEvent) PlayEff();
  }
};
