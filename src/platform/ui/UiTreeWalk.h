#pragma once
// Walks a canvas tree in drawing order (parents before children, siblings in order), carrying
// what the CanvasGroups and RectMask2Ds above each element say. Used by drawing and by hit
// testing, so both agree on what is on top. Visits active objects only; allocates nothing.
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace engine::ui_walk {

struct State {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  UiRect clip;  // screen pixels, origin bottom-left
};

struct Node {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // the first enabled graphic of the object
};

// The screen-aligned box around an element's rect, in pixels (origin bottom-left).
inline UiRect ScreenBox(const RectTransform& rect) {
  glm::vec3 corners[4];
  rect.GetWorldCorners(corners);
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return UiRect::FromMinMax(lo, hi);
}

// visit(const Node&, const State&) for every active object of the tree under `object`.
template <class Visit>
void Walk(GameObject& object, State state, Visit& visit) {
  if (!object.activeInHierarchy()) return;
  Node node;
  node.object = &object;
  const CanvasGroup* group = nullptr;
  bool masks = false;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (!c->isActiveAndEnabled()) continue;
    if (!node.rect) node.rect = ComponentCast<RectTransform>(c);
    if (!node.graphic) node.graphic = ComponentCast<Graphic>(c);
    if (!group) group = ComponentCast<const CanvasGroup>(c);
    masks = masks || ComponentCast<const RectMask2D>(c) != nullptr;
  }
  if (group) {
    if (group->ignoreParentGroups) {
      state.alpha = 1.0f;
      state.interactable = state.blocksRaycasts = true;
    }
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  if (masks && node.rect) state.clip = UiRect::Intersect(state.clip, ScreenBox(*node.rect));
  visit(node, state);
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), state, visit);
}

}  // namespace engine::ui_walk
