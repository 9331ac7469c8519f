#pragma once
// Keeps one audio source's object active exactly while the sound switch is on: set when the
// component is created, and checked again every frame (one preference read).
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class SoundPlay final : public engine::Component {
  ENGINE_COMPONENT(SoundPlay)

 public:
  // The source whose object follows the switch. Put it on another object than this one: an
  // object switched off would stop this component's own checks with it.
  engine::Ref<engine::AudioSourceComponent> audio;
  void Fields(auto& v) { v(audio); }

  void Awake() override { Apply(); }
  void Update() override;

 private:
  void Apply();
  bool active = false;
};
