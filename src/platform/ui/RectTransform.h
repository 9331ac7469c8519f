#pragma once
// Layout of a UI element inside its parent's rect. The parent rect is the RectTransform of the
// parent object (none: a zero-sized rect at the parent's origin). Lengths are canvas units, y up.
//
// The element's pivot point is its Transform's local position, so the Transform hierarchy does
// the placing: on a screen canvas the world position of an element is its pivot in screen pixels
// (origin bottom-left), and its Transform's scale and z rotation scale and turn it about the pivot.
// The anchored position is the pivot's offset from the anchor reference point (the anchors' rect
// interpolated at the pivot); it is kept when the parent's rect changes. Code that moves the
// Transform directly (Transform::SetPosition, tweens of the position) moves the element too: the
// anchored position follows on the next read.
//
// Setters re-place this element and its descendants at once (O(subtree)). A reparented element
// is re-placed by the canvas layout pass of the next frame, or at once by ForceUpdate().
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace engine {

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)

 public:
  // Size and pivot of a parent rect, as the layout passes it down.
  struct ParentFrame {
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
  };

  RectTransform() = default;

  // --- Fields (all O(1) to read; setters O(subtree)) -------------------------------------------
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);

  // The pivot's offset from the anchor reference point. O(depth).
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);
  void SetAnchoredX(float x);
  void SetAnchoredY(float y);

  // Lower-left and upper-right corners relative to the anchors' corners. O(depth).
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);

  // --- Computed rect ---------------------------------------------------------------------------
  // The element's rect in its own local space (the pivot at the origin). O(depth).
  UiRect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // Sets the size the element gets with its current anchors (changes sizeDelta only).
  void SetSize(glm::vec2 size);

  // The parent's RectTransform, or nullptr.
  RectTransform* parentRect() const;

  // Corners in world space (screen pixels on a screen canvas): bottom-left, top-left, top-right,
  // bottom-right. Uses the Transform's cached matrix.
  void GetWorldCorners(glm::vec3 out[4]) const;
  // Whether a screen pixel (origin bottom-left) falls inside the rect, scale and rotation included.
  bool ContainsScreenPoint(glm::vec2 pixels) const;

  // Re-places the element against its parent's current rect (after SetParent, for instance).
  void ForceUpdate();

  // Access for anchored-position tweens (Tweens::AnchorPosX(rect->AnchoredAccess(), ...)).
  Vec2Access AnchoredAccess();

  // --- Used by the layout pass -------------------------------------------------------------------
  ParentFrame FrameOfParent() const;
  glm::vec2 SizeIn(const ParentFrame& parent) const;
  // Re-places this element against `parent`, then its descendants. Skips inactive subtrees.
  void SyncTree(const ParentFrame& parent);

 private:
  glm::vec2 ReferenceIn(const ParentFrame& parent) const;
  // Adopts a move of the Transform made outside this component: the anchored position follows.
  void Resolve(const ParentFrame& parent);
  // Writes the Transform's local position from the anchored position.
  void Apply(const ParentFrame& parent);
  template <class Change>
  void Edit(Change change);
  void ResolveChildren(const ParentFrame& mine);
  void ApplyChildren(const ParentFrame& mine);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchored_{0.0f};
  glm::vec2 written_{-1e30f};  // the local position this component last wrote
};

}  // namespace engine
