#pragma once
// Placement of a game object: parent, ordered children, local position/rotation/scale, and the
// cached world placement (the local-to-world matrix, its inverse and the world rotation, each
// computed on first use after a change to the transform or an ancestor). Leaving a parent and joining one at the end are O(1) however
// many siblings there are; inserting at a sibling index is O(siblings). Euler angles are in degrees, applied z, then x, then y, and read
// back in [0, 360). +x is right, +y up, +z forward (the track runs along +z).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/scene/SiblingList.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  // Handles to a transform live and die with its game object.
  LifeBlock* Life() const;

  // --- Hierarchy -------------------------------------------------------------------------
  Transform* parent() const { return parent_; }
  // Re-parents (nullptr: a root of the object's scene). With worldPositionStays the world
  // placement is kept by adjusting the local one; otherwise the local values are kept.
  // Refuses (with an error line) to make an object its own ancestor.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // SetParent(parent) then SetPosition(worldPosition), without working out the world position
  // the object had: the world rotation and scale are kept, the position is the one given.
  void SetParent(Transform* parent, const glm::vec3& worldPosition);
  int childCount() const { return children_.size(); }
  Transform* GetChild(int index) const;
  // In order. See SiblingList::items for removing children while iterating.
  const std::vector<Transform*>& children() const { return children_.items(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform* root();
  // Finds a descendant by a '/'-separated path of names ("Body/Head"); nullptr when absent.
  Transform* Find(std::string_view path) const;

  // --- Local placement -------------------------------------------------------------------
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // --- World placement (computed from the cached matrix) ---------------------------------
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Cached; recomputed only after this transform or an ancestor changed.
  const glm::mat4& localToWorldMatrix() const;
  const glm::mat4& worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Euler (degrees, z-x-y order) <-> quaternion conversions used throughout the engine.
  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& rotation);

 private:
  friend class GameObject;
  friend class World;
  friend class SiblingList;
  void MarkWorldDirty();
  static SiblingList& SiblingsOf(const Transform& transform);
  void AttachTo(Transform* parent, int index);
  bool MayBecomeChildOf(const Transform* parent) const;  // false (with an error line) for a descendant
  void Reattach(Transform* parent);
  void Settle();
  void KeepWorldRotationAndScale(const glm::quat& worldRotation, const glm::vec3& worldScale);
  void Detach();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  SiblingList children_;
  int siblingSlot_ = -1;  // place in the parent's (or the scene's root) list, kept by SiblingList
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // What of the world placement must be computed again (kStale* bits). Computing any of them
  // first computes the same (or, for the inverse, the world matrix) of the parent, so a
  // transform with every bit set has every bit set in all its descendants.
  enum : unsigned char { kStaleWorld = 1, kStaleInverse = 2, kStaleRotation = 4, kStaleAll = 7 };
  mutable unsigned char stale_ = kStaleAll;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverseWorld_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
