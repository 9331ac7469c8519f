/*
 * Shows one short text message at a time. Initialized replaces the current toast with a fresh copy
 * of the template and restarts the countdown; Update lifts that copy and removes it when time runs
 * out. The two share the toast reference and the remaining time, and a null reference means there
 * is nothing to do.
 */
#include "ui/notices/TxtNotification.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/singletons/RetireObject.h"

namespace {
// Hidden at once, freed at the end of the frame.
void RemoveToast(engine::Text& toast) { RetireObject(toast.gameObject()); }
}  // namespace

void TxtNotification::Awake() {
  // The first live instance stays recorded; later ones leave it alone.
  if (!Instance) Instance = engine::Ref<TxtNotification>(this);
}

void TxtNotification::Initialized(const std::string& content) {
  time = timeDestroy;
  // The old toast goes before the template check, so it disappears even when no new one can be
  // made.
  if (engine::Text* shown = go.get()) RemoveToast(*shown);
  go = nullptr;
  engine::Text* source = txt.get();
  if (!source) {
    engine::Debug::LogError("TxtNotification: no text template; toast \"" + content + "\" not shown");
    return;
  }
  engine::Text* toast = engine::Instantiate(*source, &transform());
  if (!toast) return;
  toast->gameObject().SetActive(true);
  if (auto* rect = toast->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  toast->text = content;
  toast->color.a = std::clamp(timeFate, 0.0f, 1.0f);
  go = engine::Ref<engine::Text>(toast);
}

void TxtNotification::Update() {
  engine::Text* toast = go.get();
  if (!toast) return;
  // Tested before the subtraction and strictly below zero: 1 s at 0.25 s per frame moves the toast
  // five times, 125 units in all, and the sixth update removes it.
  if (time < 0.0f) {
    RemoveToast(*toast);
    go = nullptr;
    return;
  }
  const float dt = engine::Time::deltaTime();
  toast->transform().Translate({0.0f, 100.0f * dt, 0.0f}, engine::Space::Self);
  time -= dt;
}

float TxtNotification::Convert(float value) const {
  const float sx = static_cast<float>(engine::Screen::width()) / 1080.0f;
  const float sy = static_cast<float>(engine::Screen::height()) / 1920.0f;
  // Divides by the smaller screen ratio: on 540 x 1920 the ratios are 0.5 and 1, so 100 becomes
  // 200.
  return value / std::min(sx, sy);
}

