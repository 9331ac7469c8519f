#pragma once
// A clickable control: invokes onClick when clicked while interactable (its own flag and every
// CanvasGroup above it), and tints its target graphic to show normal, pressed and disabled.
#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)

 public:
  enum class Transition : std::uint8_t { None, ColorTint };
  struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  UiEvent<> onClick;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // set by Awake to the graphic on the same object when empty

  Button() = default;
  // Copies keep the settings; they start unpressed.
  void Fields(auto& v) { v(interactable, onClick, transition, colors, targetGraphic); }

  // `interactable` and the CanvasGroups above allow input.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  // Keeps the tint in step with the interactable state. O(depth).
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace engine
