/*
 * Keeps each transform's local values as the source of truth and derives the world placement from
 * them on demand. Setters write local values and mark the subtree stale; getters recompute what is
 * stale, pulling from the parent first. World setters convert through the parent and end in the
 * local ones. Hierarchy changes go through Detach and AttachTo, which keep parent_ and the sibling
 * list in step, and a re-parent finishes with Settle once the local values are right.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Wraps into [0, 360): -90 gives 270 and 725 gives 5. Values from 359.9999 up become 0, which also
// catches a tiny negative that rounds to exactly 360 when 360 is added.
float NormalizeDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 359.9999f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

// Chooses the list from the current parent_ and scene, so callers must look it up before changing
// either when leaving, and after when joining.
SiblingList& Transform::SiblingsOf(const Transform& transform) {
  if (transform.parent_) return transform.parent_->children_;
  return transform.gameObject().scene()->Roots();
}

namespace {

}  // namespace

LifeBlock* Transform::Life() const { return owner_.Life(); }

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; for R = Ry * Rx * Rz: R(1,2) = -sin x, R(1,0)/R(1,1) give z, R(0,2)/R(2,2) give y.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  // asin yields only -90 to 90, so other pitches come back as an equal rotation with different
  // angles: (100, 0, 0) reads back as (80, 180, 180).
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination is
    // known. Taking z as 0 leaves the first column as (cos y, 0, -sin y), which gives y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  return {NormalizeDegrees(degrees.x), NormalizeDegrees(degrees.y), NormalizeDegrees(degrees.z)};
}

// --- Hierarchy ---------------------------------------------------------------------------

void Transform::AttachTo(Transform* parent, int index) {
  parent_ = parent;
  SiblingList& siblings = SiblingsOf(*this);
  // A negative index means at the end, and so does one past the last place; both take the
  // constant-time append instead of shifting slots.
  if (index < 0 || index >= siblings.size()) siblings.Append(*this);
  else siblings.Insert(*this, index);
  owner_.world().NoteHierarchyChange();
}

void Transform::Detach() {
  // Must come before parent_ is cleared: afterwards the lookup would give the scene's roots, where
  // Remove would ignore this transform and leave it in the old parent's list.
  SiblingsOf(*this).Remove(*this);
  parent_ = nullptr;
  owner_.world().NoteHierarchyChange();
}

bool Transform::MayBecomeChildOf(const Transform* parent) const {
  if (!parent || !parent->IsChildOf(*this)) return true;
  Debug::LogError("SetParent: '" + parent->gameObject().name() + "' is inside '" + owner_.name() +
                  "'; an object cannot become its own ancestor");
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || !MayBecomeChildOf(parent)) return;
  if (!worldPositionStays) {
    Reattach(parent);
    Settle();
    return;
  }
  SetParent(parent, position());
}

void Transform::SetParent(Transform* parent, const glm::vec3& worldPosition) {
  if (parent == parent_ || !MayBecomeChildOf(parent)) {
    // Even when the parent stays as it is, the requested position is applied.
    SetPosition(worldPosition);
    return;
  }
  // Both are read before Reattach, because they are computed through the old parent.
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  Reattach(parent);
  KeepWorldRotationAndScale(worldRotation, worldScale);
  localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  Settle();
}

void Transform::KeepWorldRotationAndScale(const glm::quat& worldRotation, const glm::vec3& worldScale) {
  if (!parent_) {
    localRotation_ = worldRotation;
    localScale_ = worldScale;
    return;
  }
  const glm::vec3 parentScale = parent_->lossyScale();
  localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
  // Divides by the magnitude and puts the sign back, so the lower bound works for negative scales
  // too: world 2 under parent -4 gives 2 / 4 * -1 = -0.5. On an axis where the parent's scale is
  // 0, sign makes the local scale 0.
  localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
}

// Moves into the new parent's list (and scene); the local values are the caller's to set.
void Transform::Reattach(Transform* parent) {
  // Leaving comes before the scene move, since a root's list is found through its object's scene.
  Detach();
  if (parent && parent->gameObject().scene() != owner_.scene()) owner_.MoveToScene(parent->gameObject().scene());
  AttachTo(parent, -1);
}

// After a re-parent with the local values in place: the world placement follows, and the
// active state the object inherits is refreshed (its hooks see the final placement).
void Transform::Settle() {
  MarkWorldDirty();
  World::HookScope scope(owner_.world());
  owner_.RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError("GetChild: index " + std::to_string(index) + " out of range for '" + owner_.name() + "'");
    return nullptr;
  }
  return children_.items()[index];
}

int Transform::GetSiblingIndex() const { return SiblingsOf(*this).IndexOf(*this); }

void Transform::SetSiblingIndex(int index) {
  Transform* parent = parent_;
  // Clears parent_, hence the copy above. The index then counts places without this transform: in
  // A B C, moving A to 1 leaves B C and inserts to give B A C.
  Detach();
  AttachTo(parent, std::max(index, 0));
}

// An index beyond the list's size ends up as an append, so no sibling is renumbered.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Descends one name per step and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_.items())
      if (child->gameObject().name() == part) { next = child; break; }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// --- Local placement ---------------------------------------------------------------------

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Kept at unit length because the matrix and the world rotation are built from it directly.
  localRotation_ = glm::normalize(rotation);
  MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  MarkWorldDirty();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  MarkWorldDirty();
}

// --- World placement ---------------------------------------------------------------------

void Transform::MarkWorldDirty() {
  // A wholly stale transform always has wholly stale descendants, so its subtree can be skipped.
  if (stale_ == kStaleAll) return;
  stale_ = kStaleAll;
  children_.ForEach([](Transform& child) { child.MarkWorldDirty(); });
}

// Recomputes up the parent chain as far as matrices are stale. The reference is to the cache, so
// its contents change when the matrix is next recomputed; copy it to keep an old placement.
const glm::mat4& Transform::localToWorldMatrix() const {
  if (stale_ & kStaleWorld) {
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    stale_ &= ~kStaleWorld;
  }
  return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  if (stale_ & kStaleInverse) {
    inverseWorld_ = glm::inverse(localToWorldMatrix());
    stale_ &= ~kStaleInverse;
  }
  return inverseWorld_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
  if (stale_ & kStaleRotation) {
    // Built from the rotations alone, not taken out of the matrix, so scale along the chain cannot
    // distort it.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    stale_ &= ~kStaleRotation;
  }
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// Multiplies the scales axis by axis up to the root on each call, with no cache. Rotations between
// the levels are not considered, so under a rotated parent with uneven scale it only approximates
// the matrix.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const glm::vec3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  // Each call converts through the parent only, so neither result depends on the other.
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  // Undoes rotation only; unlike InverseTransformPoint, it ignores scale and position.
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // In Self space the delta is turned by the world rotation but not scaled, so a delta of 1 moves
  // one world unit whatever the scale.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = EulerToQuat(eulerDegrees);
  // The side of the product decides the axes: a turn on the right is about the object's own axes,
  // one on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * turn);
  else SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldTarget - position();
  // A target at the transform's own position gives no direction to normalise, so the rotation
  // stays.
  if (glm::length(direction) < 1e-6f) return;
  // quatLookAtLH builds a rotation whose +z faces the direction, matching forward().
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace engine
