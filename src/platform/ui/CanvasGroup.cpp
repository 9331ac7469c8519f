/*
 * Climbs from the object to the root and stops at the first enabled group that forbids input or
 * shuts out the groups above it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace engine {

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
