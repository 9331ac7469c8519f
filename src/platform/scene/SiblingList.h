#pragma once
// The ordered children of a transform (or the roots of a scene), with constant-time removal.
// Every transform remembers its place in the list it is in; removing leaves a hole there, and
// the holes are closed up (keeping the order) the next time the list is read in order, or when
// they outnumber the transforms. So a run of N removals and appends costs O(N) plus one
// compaction, however long the list, and readers always see the transforms in sibling order
// without holes.
#include <cstddef>
#include <vector>

#include "platform/core/Prefetch.h"

namespace engine {

class Transform;

class SiblingList {
 public:
  // The transforms in order, no holes. Closes up holes first (O(list) when there are any).
  // Removing a transform while iterating over this vector leaves a null pointer behind for the
  // rest of that iteration: loops that may remove index the list again each step.
  const std::vector<Transform*>& items() const {
    if (holes_ != 0) Compact();
    return items_;
  }
  int size() const { return static_cast<int>(items_.size()) - holes_; }
  bool empty() const { return size() == 0; }

  // At the end. O(1) amortised.
  void Append(Transform& transform);
  // At `index` in order (clamped to 0..size). O(list).
  void Insert(Transform& transform, int index);
  // Takes the transform out. O(1) amortised; a transform that is not in the list is ignored.
  void Remove(Transform& transform);
  // Takes out every transform for which pred(Transform&) is true. O(list).
  template <class Pred>
  void RemoveIf(Pred pred) {
    Compact();
    std::size_t kept = 0;
    for (Transform* t : items_) {
      if (pred(*t)) {
        Forget(*t);
        continue;
      }
      Place(*t, kept);
      items_[kept++] = t;
    }
    items_.resize(kept);
  }
  // The transform's place in order. O(1) when there are no holes, else O(list) once.
  int IndexOf(const Transform& transform) const;

  // Calls fn(Transform&) for each transform in order, without closing up holes: for loops on
  // hot paths that touch every child and remove none.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (Transform* t : items_)
      if (t) fn(*t);
  }

  // Brings the list's storage into the cache (see GameObject::FetchAhead).
  void Prefetch() const { PrefetchBytes(items_.data(), items_.size() * sizeof(Transform*)); }

 private:
  void Compact() const;
  static void Place(Transform& transform, std::size_t slot);
  static void Forget(Transform& transform);

  mutable std::vector<Transform*> items_;
  mutable int holes_ = 0;
};

}  // namespace engine
