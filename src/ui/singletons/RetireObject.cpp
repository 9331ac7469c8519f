/*
 * Deactivates an object before destroying it, and reports whether destruction is already pending.
 */
#include "ui/singletons/RetireObject.h"

#include "platform/scene/GameObject.h"

void RetireObject(engine::GameObject& object) {
  object.SetActive(false);
  engine::Destroy(&object);
}

bool IsRetired(const engine::GameObject& object) { return object.isDestroying(); }
