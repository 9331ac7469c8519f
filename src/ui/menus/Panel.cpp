#include "ui/menus/Panel.h"

#include "platform/scene/GameObject.h"
#include "ui/singletons/RetireObject.h"

void Panel::Show(EventPayload payload, bool isDuplicate) {
  data = std::move(payload);
  duplicated = isDuplicate;
  transform().SetAsLastSibling();
  gameObject().SetActive(true);
}

void Panel::Hide(EventPayload) {
  // Retiring hides the copy at once and frees it after the frame, never under our own call.
  if (duplicated) RetireObject(gameObject());
  else gameObject().SetActive(false);
}

void Panel::Back() {
  if (PhysicBackEnable()) Hide(nullptr);
}
