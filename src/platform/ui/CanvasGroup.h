#pragma once
// Settings for a whole subtree: its opacity, whether its controls accept input, and whether it
// catches the pointer at all. Groups nest: alphas multiply, and one non-interactable or
// non-blocking group anywhere above an element is enough.
#include "platform/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;
  // false: the subtree still catches the pointer (nothing behind it is reached) but none of
  // its elements receives pointer events.
  bool interactable = true;
  // false: the pointer passes through the subtree to whatever is behind it.
  bool blocksRaycasts = true;
  // true: the groups above this one are not applied to its subtree.
  bool ignoreParentGroups = false;

  CanvasGroup() = default;
};

// Whether the CanvasGroups on the object and above it let its controls take input. O(depth).
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
