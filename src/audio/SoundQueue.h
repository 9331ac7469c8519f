#pragma once
// A first-in first-out queue of pooled audio sources with a capacity fixed when the pool is
// filled, laid out as a ring so taking and returning copies never allocates. Entries are
// handles: a copy destroyed while queued reads as null and is dropped when taken.
#include <cstddef>
#include <vector>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Object.h"

class SoundQueue {
 public:
  using Entry = engine::Ref<engine::AudioSourceComponent>;

  // Empties the queue and sets its capacity (allocates once).
  void Reset(std::size_t capacity);
  std::size_t Capacity() const { return ring_.size(); }
  std::size_t Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Appends at the end. Refused (false) when the queue is full. O(1).
  bool Enqueue(Entry source);
  // Removes and returns the first entry (null when empty or when that copy is gone). O(1).
  Entry Dequeue();
  // The entry at `index` from the front, or null past the end. O(1).
  engine::AudioSourceComponent* Peek(std::size_t index = 0) const;

 private:
  std::vector<Entry> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
