#pragma once
// Plays a named sound (through AudioMananger) when its UI element is clicked.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

class ButtonSound final : public engine::Component, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(ButtonSound)

 public:
  // The name of the sound to play, as AudioMananger's SoundGame sources are named.
  std::string sound;

  ButtonSound() = default;
  explicit ButtonSound(std::string name) : sound(std::move(name)) {}

  void OnPointerClick(engine::PointerEventData& data) override;
};
