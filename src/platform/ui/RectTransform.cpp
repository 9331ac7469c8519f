/*
 * Computes a UI element's size and pivot position from its anchors and its parent's rect, and
 * writes the position into the Transform. Setters go through Edit, which first adopts moves made
 * directly on the Transforms, then applies the change and places the subtree again. SyncTree does
 * the same resolve and apply from the top down for the layout pass. The link between both sides is
 * written_: a local position that differs from it was set elsewhere and becomes the new anchored
 * position.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace engine {
namespace {

RectTransform* RectOf(const Transform& transform) { return transform.gameObject().GetComponent<RectTransform>(); }

// Rects below a plain object (one without a RectTransform) have no parent rect.
void SyncBelowPlainObject(const Transform& plain) {
  // SyncTree tests its own object, but a plain object never gets there, so its activity is tested
  // here.
  if (!plain.gameObject().activeInHierarchy()) return;
  for (Transform* child : plain.children()) {
    if (RectTransform* rect = RectOf(*child)) rect->SyncTree({glm::vec2(0.0f), glm::vec2(0.5f)});
    else SyncBelowPlainObject(*child);
  }
}

}  // namespace

// --- Geometry against a parent frame ---------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? RectOf(*parent) : nullptr;
}

// Climbs recursively, since a parent's size can depend on its own parent's, and ends at the first
// parent without a RectTransform.
RectTransform::ParentFrame RectTransform::FrameOfParent() const {
  RectTransform* parent = parentRect();
  if (!parent) return {glm::vec2(0.0f), glm::vec2(0.5f)};
  return {parent->SizeIn(parent->FrameOfParent()), parent->pivot_};
}

// Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 380; equal anchors give
// sizeDelta itself.
glm::vec2 RectTransform::SizeIn(const ParentFrame& parent) const {
  return (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
}

glm::vec2 RectTransform::ReferenceIn(const ParentFrame& parent) const {
  // The parent's rect runs from -pivot * size to (1 - pivot) * size around its pivot.
  const glm::vec2 parentMin = -parent.pivot * parent.size;
  // For a parent 400 wide with pivot 0.5, anchors 0.25 and 0.75 lie at -100 and 100; a pivot of
  // 0.5 then refers to 0, a pivot of 1 to 100.
  const glm::vec2 lo = parentMin + anchorMin_ * parent.size;
  const glm::vec2 hi = parentMin + anchorMax_ * parent.size;
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Resolve(const ParentFrame& parent) {
  const glm::vec2 local(transform().localPosition());
  // The starting value of written_ matches no ordinary position, so the first resolve adopts the
  // place the Transform already has.
  if (local != written_) anchored_ = local - ReferenceIn(parent);
}

void RectTransform::Apply(const ParentFrame& parent) {
  const glm::vec3 local = transform().localPosition();
  const glm::vec2 placed = ReferenceIn(parent) + anchored_;
  // Only x and y belong to the layout; z is kept.
  if (placed != glm::vec2(local)) transform().SetLocalPosition({placed, local.z});
  written_ = placed;
}

// Stops at children without a RectTransform: rects below them use a zero-sized frame, which no
// edit here can change.
void RectTransform::ResolveChildren(const ParentFrame& mine) {
  for (Transform* child : transform().children())
    if (RectTransform* rect = RectOf(*child)) {
      const ParentFrame childFrame{rect->SizeIn(mine), rect->pivot_};
      rect->Resolve(mine);
      rect->ResolveChildren(childFrame);
    }
}

void RectTransform::ApplyChildren(const ParentFrame& mine) {
  for (Transform* child : transform().children())
    if (RectTransform* rect = RectOf(*child)) {
      rect->Apply(mine);
      rect->ApplyChildren({rect->SizeIn(mine), rect->pivot_});
    }
}

// Every edit keeps the anchored positions of this element and of its descendants: moves made
// directly on their Transforms are adopted first (against the old rects), then all are re-placed.
template <class Change>
void RectTransform::Edit(Change change) {
  // Taken once, because a change touches only this element's fields. Its own size and pivot are
  // worked out again after the change, for the children.
  const ParentFrame parent = FrameOfParent();
  Resolve(parent);
  ResolveChildren({SizeIn(parent), pivot_});
  change();
  Apply(parent);
  ApplyChildren({SizeIn(parent), pivot_});
}

void RectTransform::SyncTree(const ParentFrame& parent) {
  if (!gameObject().activeInHierarchy()) return;
  // Resolving must come first, or Apply would overwrite a move made on the Transform.
  Resolve(parent);
  Apply(parent);
  const ParentFrame mine{SizeIn(parent), pivot_};
  for (Transform* child : transform().children()) {
    if (RectTransform* rect = RectOf(*child)) rect->SyncTree(mine);
    else SyncBelowPlainObject(*child);
  }
}

// An empty change still resolves and places the whole subtree.
void RectTransform::ForceUpdate() { Edit([] {}); }

// --- Fields ------------------------------------------------------------------------------------

void RectTransform::SetAnchorMin(glm::vec2 value) {
  Edit([&] { anchorMin_ = value; });
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
  Edit([&] { anchorMax_ = value; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Edit([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(glm::vec2 value) {
  Edit([&] { pivot_ = value; });
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
  Edit([&] { sizeDelta_ = value; });
}

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec2 local(transform().localPosition());
  // After an outside move the value is computed but not stored; the next Edit or SyncTree stores
  // it.
  if (local == written_) return anchored_;
  return local - ReferenceIn(FrameOfParent());
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  Edit([&] { anchored_ = value; });
}
// The change runs after the resolve, so y keeps any move made directly on the Transform.
void RectTransform::SetAnchoredX(float x) {
  Edit([&] { anchored_.x = x; });
}
void RectTransform::SetAnchoredY(float y) {
  Edit([&] { anchored_.y = y; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Moves one corner and keeps the other. With sizeDelta 100, pivot 0.5 and anchored 0, raising
  // the minimum from -50 to -30 gives sizeDelta 80 and anchored 10, so the maximum stays at 50.
  const glm::vec2 shift = value - offsetMin();
  Edit([&] {
    sizeDelta_ -= shift;
    anchored_ += shift * (glm::vec2(1.0f) - pivot_);
  });
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  // The mirror case: raising the maximum from 50 to 80 gives sizeDelta 130 and anchored 15, and
  // the minimum stays at -50.
  const glm::vec2 shift = value - offsetMax();
  Edit([&] {
    sizeDelta_ += shift;
    anchored_ += shift * pivot_;
  });
}

UiRect RectTransform::rect() const {
  const glm::vec2 size = SizeIn(FrameOfParent());
  const glm::vec2 lo = -pivot_ * size;
  return {lo.x, lo.y, size.x, size.y};
}

void RectTransform::SetSize(glm::vec2 size) {
  const ParentFrame parent = FrameOfParent();
  // Takes off the part the anchors supply: 300 wide, stretched across a parent of 400, needs a
  // sizeDelta of -100.
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parent.size);
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  const UiRect r = rect();
  const glm::mat4& m = transform().localToWorldMatrix();
  const glm::vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(corners[i], 0.0f, 1.0f));
}

// Brings the pixel into local space, where the rect is axis-aligned even if the element is turned.
// At scale 2 with the pivot at x 100, pixel 140 becomes local 20.
bool RectTransform::ContainsScreenPoint(glm::vec2 pixels) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  // A collapsed element (scale 0 on an axis) covers nothing.
  const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec2 origin(m[3]);
  const glm::vec2 d = pixels - origin;
  // Invert the 2x2 xy part of the matrix: UI elements live in the canvas plane.
  const glm::vec2 local((m[1][1] * d.x - m[1][0] * d.y) / det, (-m[0][1] * d.x + m[0][0] * d.y) / det);
  return rect().Contains(local);
}

Vec2Access RectTransform::AnchoredAccess() {
  // The reference is tested on each call: while it is empty, reads give zero and writes do
  // nothing.
  Ref<RectTransform> self(this);
  return {[self] { return self ? self->anchoredPosition() : glm::vec2(0.0f); },
          [self](const glm::vec2& value) {
            if (self) self->SetAnchoredPosition(value);
          }};
}

}  // namespace engine
