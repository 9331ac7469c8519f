#pragma once
// A first-in first-out queue on one growing array: popping never frees and pushing allocates
// only when the queue outgrows every earlier size, so a pool that hands out and takes back the
// same objects allocates nothing once warm. The array's size is always a power of two, so a
// place wraps round with a mask.
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  // O(1) amortised.
  void push(T value) {
    if (count_ == slots_.size()) Grow();
    slots_[Wrap(head_ + count_)] = std::move(value);
    ++count_;
  }
  // The oldest entry, moved out. The queue must not be empty. O(1).
  T pop() {
    T value = std::move(slots_[head_]);
    slots_[head_] = T{};
    head_ = Wrap(head_ + 1);
    --count_;
    return value;
  }
  // Entry i from the front. O(1).
  const T& operator[](std::size_t i) const { return slots_[Wrap(head_ + i)]; }
  void clear() {
    while (!empty()) pop();
  }

 private:
  std::size_t Wrap(std::size_t place) const { return place & (slots_.size() - 1); }
  void Grow() {
    std::vector<T> grown(slots_.empty() ? 16 : slots_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[Wrap(head_ + i)]);
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
