/*
 * Hashes pair keys into a power-of-two slot array and steps to the next slot on a collision.
 * FindOrInsert grows the table before probing, so an empty slot always remains, and that slot is
 * what ends the scans here.
 */
#include "platform/physics/ContactSet.h"

namespace engine {

size_t ContactSet::Home(uint64_t key) const {
  // splitmix64 finaliser: neighbouring ids land far apart.
  key ^= key >> 30;
  key *= 0xbf58476d1ce4e5b9ull;
  key ^= key >> 27;
  key *= 0x94d049bb133111ebull;
  key ^= key >> 31;
  return static_cast<size_t>(key) & mask_;
}

void ContactSet::Grow() {
  std::vector<Entry> old;
  old.swap(slots_);
  const size_t capacity = old.empty() ? kMinCapacity : old.size() * 2;
  slots_.assign(capacity, Entry{kEmpty, 0});
  mask_ = capacity - 1;
  // The new mask changes home slots, so each entry is placed again instead of copied across.
  for (const Entry& entry : old) {
    if (entry.key == kEmpty) continue;
    size_t i = Home(entry.key);
    while (slots_[i].key != kEmpty) i = (i + 1) & mask_;
    slots_[i] = entry;
  }
}

ContactSet::Entry* ContactSet::FindOrInsert(uint64_t key, bool& inserted) {
  // Counts the entry about to be added: 64 slots hold 32 pairs, and the next call doubles them
  // since 33 * 2 > 64. An unallocated table also grows here.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  size_t i = Home(key);
  while (slots_[i].key != kEmpty) {
    if (slots_[i].key == key) {
      inserted = false;
      return &slots_[i];
    }
    i = (i + 1) & mask_;
  }
  slots_[i] = Entry{key, 0};
  ++count_;
  inserted = true;
  return &slots_[i];
}

ContactSet::Entry* ContactSet::Find(uint64_t key) {
  return const_cast<Entry*>(static_cast<const ContactSet*>(this)->Find(key));
}

const ContactSet::Entry* ContactSet::Find(uint64_t key) const {
  if (slots_.empty()) return nullptr;
  for (size_t i = Home(key); slots_[i].key != kEmpty; i = (i + 1) & mask_)
    if (slots_[i].key == key) return &slots_[i];
  return nullptr;
}

bool ContactSet::Erase(uint64_t key) {
  if (slots_.empty()) return false;
  size_t hole = Home(key);
  while (slots_[hole].key != key) {
    if (slots_[hole].key == kEmpty) return false;
    hole = (hole + 1) & mask_;
  }
  // Move back every later entry of the run that may live in the hole (its home is not
  // cyclically inside (hole, next]); the run ends at the first empty slot.
  for (size_t next = (hole + 1) & mask_; slots_[next].key != kEmpty; next = (next + 1) & mask_) {
    const size_t home = Home(slots_[next].key);
    // The second form handles a run that wraps around the end. With 64 slots, hole 62 and next 1,
    // an entry with home 63 stays, while one with home 60 moves into the hole.
    const bool staysPut = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (staysPut) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole].key = kEmpty;
  --count_;
  return true;
}

void ContactSet::Clear() {
  for (Entry& entry : slots_) entry.key = kEmpty;
  count_ = 0;
}

}  // namespace engine
