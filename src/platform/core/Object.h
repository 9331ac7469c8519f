#pragma once
// Base of everything the scene owns (game objects and components), and Ref<T>: a handle that
// reads as absent once its target has been destroyed. Main thread only.
#include <cstdint>
#include <utility>

#include "platform/core/Prefetch.h"

namespace engine {

// Shared between an object and the handles to it; outlives the object while handles remain.
struct LifeBlock {
  uint32_t refs = 1;
  bool alive = true;
};

class Object {
 public:
  Object();
  // A copy is a new object with a life of its own.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  LifeBlock* Life() const { return life_; }

 private:
  LifeBlock* life_;
};

namespace detail {
inline void Retain(LifeBlock* block) {
  if (block) ++block->refs;
}
// Out of line: inlined into copies of one handle, GCC cannot see that refs stays above zero.
void Release(LifeBlock* block);
}  // namespace detail

// A weak handle: get() yields nullptr after the target's destruction (at the end of the frame in
// which Destroy was called). Copying costs one non-atomic increment.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) { detail::Retain(life_); }
  Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { detail::Retain(life_); }
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)), life_(std::exchange(other.life_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() { detail::Release(life_); }

  Ref& operator=(const Ref& other) {
    if (this != &other) {
      detail::Retain(other.life_);
      detail::Release(life_);
      ptr_ = other.ptr_;
      life_ = other.life_;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      detail::Release(life_);
      ptr_ = std::exchange(other.ptr_, nullptr);
      life_ = std::exchange(other.life_, nullptr);
    }
    return *this;
  }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  // Brings the target and its life block into the cache without reading either (so it is safe
  // on a dead target): the first step of fetching an object ahead of use.
  void Prefetch() const {
    PrefetchBytes(ptr_, sizeof(T));
    PrefetchBytes(life_, sizeof(LifeBlock));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  friend class CloneMap;
  // Points at `target` whose life block is already known, so T may still be incomplete.
  void Rebind(T* target, LifeBlock* life) {
    detail::Retain(life);
    detail::Release(life_);
    ptr_ = target;
    life_ = life;
  }

  T* ptr_ = nullptr;
  LifeBlock* life_ = nullptr;
};

}  // namespace engine
