#pragma once
// Makes a UI element behave as a button: it swells while pressed, plays its click sounds and
// invokes onClick, optionally only once until it is re-activated or reset. It needs a raycast
// target graphic on its object or a child (to catch the pointer).
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

enum class TypeSoundClick : std::int32_t {
  Button_Select = 0,
  Button_Start = 1,
  Button_Login = 2,
  Button_Back = 3,
  ButtonClick = 4,
};

class RippleButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
  ENGINE_COMPONENT(RippleButton)

 public:
  static constexpr float ZoomOutTime = 0.1f;  // press animation
  static constexpr float ZoomInTime = 0.1f;   // release animation (StartExit)

  bool invokeOnce = false;
  float activeScale = 1.2f;
  bool interactable = true;
  bool playSoundClick = true;  // kept for the scene data; the logic does not read it
  engine::UiEvent<> onClick;
  TypeSoundClick Sound = TypeSoundClick::ButtonClick;

  RippleButton() = default;
  void Fields(auto& v) { v(invokeOnce, activeScale, interactable, playSoundClick, onClick, Sound, nameSound); }

  // Accepts a click again after an invokeOnce click.
  void ResetInvokeState() { invoked = false; }
  // The per-button sound played on every accepted click (default "btn").
  void SetNameSound(std::string name) { nameSound = std::move(name); }
  const std::string& NameSound() const { return nameSound; }
  bool Invoked() const { return invoked; }
  const glm::vec3& BaseScale() const { return baseScale; }

  // Press: blends the scale from baseScale to baseScale * activeScale over ZoomOutTime.
  engine::Routine StartClick();
  // The reverse blend over ZoomInTime.
  engine::Routine StartExit();

  void Start() override;
  void OnEnable() override { invoked = false; }
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  std::string nameSound = "btn";
  bool invoked = false;
  glm::vec3 baseScale{1.0f};
  engine::RoutineHandle press_;
};
