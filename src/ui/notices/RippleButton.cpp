/*
 * Turns pointer events into a press animation and a click. Pointer down starts a coroutine that
 * grows the scale, and pointer up stops it and snaps back to the scale recorded in Start. The
 * click is handled separately and is gated by the interactable and once-only flags.
 */
#include "ui/notices/RippleButton.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "ui/notices/UiSound.h"

void RippleButton::Start() { baseScale = transform().localScale(); }

engine::Routine RippleButton::StartClick() {
  float counter = 0.0f;
  while (counter < ZoomOutTime) {
    counter += engine::Time::deltaTime();
    // The clamp makes the last step land exactly on the full scale: frames of 0.04 s give 0.4,
    // 0.8, then 1 rather than 1.2.
    transform().SetLocalScale(glm::mix(baseScale, baseScale * activeScale, std::min(1.0f, counter / ZoomOutTime)));
    co_await engine::NextFrame();
  }
}

engine::Routine RippleButton::StartExit() {
  float counter = 0.0f;
  while (counter < ZoomInTime) {
    counter += engine::Time::deltaTime();
    transform().SetLocalScale(glm::mix(baseScale * activeScale, baseScale, std::min(1.0f, counter / ZoomInTime)));
    co_await engine::NextFrame();
  }
}

void RippleButton::OnPointerDown(engine::PointerEventData&) {
  if (!interactable) return;
  // Stops an earlier press first, so two routines never write the scale together.
  StopCoroutine(press_);
  press_ = StartCoroutine(StartClick());
}

void RippleButton::OnPointerUp(engine::PointerEventData&) {
  // Runs even when not interactable, so a button disabled during a press still returns to its
  // size.
  StopCoroutine(press_);
  press_ = {};
  transform().SetLocalScale(baseScale);
}

void RippleButton::OnPointerClick(engine::PointerEventData&) {
  if (!interactable || (invokeOnce && invoked)) return;
  if (Sound == TypeSoundClick::ButtonClick) UiSound::Play("btn");
  else if (Sound == TypeSoundClick::Button_Back) UiSound::Play("x");
  UiSound::Play(nameSound);
  onClick.Invoke();
  invoked = true;
}
