/*
 * Ring arithmetic behind the sound pools: the front sits at head_, and the end is derived from
 * count_.
 */
#include "audio/SoundQueue.h"

#include <utility>

void SoundQueue::Reset(std::size_t capacity) {
  ring_.assign(capacity, Entry());
  head_ = 0;
  count_ = 0;
}

bool SoundQueue::Enqueue(Entry source) {
  if (count_ == ring_.size()) return false;
  // With capacity 4, head_ 3 and count_ 2, slots 3 and 0 are taken and the new entry lands in 1.
  ring_[(head_ + count_) % ring_.size()] = std::move(source);
  ++count_;
  return true;
}

SoundQueue::Entry SoundQueue::Dequeue() {
  if (count_ == 0) return Entry();
  Entry front = std::move(ring_[head_]);
  ring_[head_] = Entry();
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return front;
}

engine::AudioSourceComponent* SoundQueue::Peek(std::size_t index) const {
  if (index >= count_) return nullptr;
  return ring_[(head_ + index) % ring_.size()].get();
}
