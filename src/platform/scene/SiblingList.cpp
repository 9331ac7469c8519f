#include "platform/scene/SiblingList.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace engine {

namespace {
// Holes are closed up eagerly only once they are this many and outnumber the transforms, so
// short lists and long lists alike pay O(1) per removal on average.
constexpr int kHolesBeforeCompaction = 32;
}  // namespace

void SiblingList::Place(Transform& transform, size_t slot) { transform.siblingSlot_ = static_cast<int>(slot); }
void SiblingList::Forget(Transform& transform) { transform.siblingSlot_ = -1; }

void SiblingList::Compact() const {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (Transform* t : items_) {
    if (!t) continue;
    Place(*t, kept);
    items_[kept++] = t;
  }
  items_.resize(kept);
  holes_ = 0;
}

void SiblingList::Append(Transform& transform) {
  Place(transform, items_.size());
  items_.push_back(&transform);
}

void SiblingList::Insert(Transform& transform, int index) {
  Compact();
  const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(items_.size())));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), &transform);
  for (size_t k = at; k < items_.size(); ++k) Place(*items_[k], k);
}

void SiblingList::Remove(Transform& transform) {
  const int slot = transform.siblingSlot_;
  if (slot < 0 || slot >= static_cast<int>(items_.size()) || items_[slot] != &transform) return;
  Forget(transform);
  if (slot + 1 == static_cast<int>(items_.size())) {
    items_.pop_back();
    while (!items_.empty() && !items_.back()) {  // holes left at the end go with it
      items_.pop_back();
      --holes_;
    }
    return;
  }
  items_[slot] = nullptr;
  ++holes_;
  if (holes_ >= kHolesBeforeCompaction && holes_ * 2 > static_cast<int>(items_.size())) Compact();
}

int SiblingList::IndexOf(const Transform& transform) const {
  Compact();
  const int slot = transform.siblingSlot_;
  if (slot >= 0 && slot < static_cast<int>(items_.size()) && items_[slot] == &transform) return slot;
  return static_cast<int>(items_.size());
}

}  // namespace engine
