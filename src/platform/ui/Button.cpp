/*
 * Keeps a press flag from pointer events, fires onClick and tints the target graphic; LateUpdate
 * repeats the tint because interactability can change with no pointer event.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Button::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::ApplyTint() {
  Graphic* graphic = targetGraphic.get();
  if (!graphic || transition != Transition::ColorTint) return;
  // Disabled wins over pressed: a button that loses interactability while held shows
  // disabledColor, though pressed_ stays true.
  graphic->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine
