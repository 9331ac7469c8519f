/*
 * Checks the wearer's animation state each frame and switches the child parts to match; without an
 * animator they count as standing.
 */
#include "level/bosses/WornParts.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void WornParts::LateUpdate() {
  const engine::Animator* animator = wearer.get();
  const bool standing = !animator || animator->currentStateName() != "Die";
  // shown_ remembers the last state applied, so the children are touched on a change and not every
  // frame.
  if (standing == shown_) return;
  shown_ = standing;
  for (engine::Transform* part : transform().children())
    if (part) part->gameObject().SetActive(standing);
}
