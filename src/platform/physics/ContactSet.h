#pragma once
// The set of touching collider pairs, keyed by the two collider ids. Open addressing with linear
// probing in one flat array, kept at most half full: look-ups and inserts are a hash and a short
// scan; erasing shifts the following run back (no tombstones), so the table never degrades.
// Memory grows only when the number of pairs reaches a new high; clearing keeps it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ContactSet {
 public:
  struct Entry {
    uint64_t key;
    uint32_t stamp;  // the contact step that last saw the pair touching
  };

  // The key of an unordered pair of ids (each below 0xFFFFFFFF).
  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
  }
  static uint32_t Low(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
  static uint32_t High(uint64_t key) { return static_cast<uint32_t>(key); }

  // The entry for `key`, inserted (with stamp 0) when absent; `inserted` says which. The pointer
  // is valid until the next insert.
  Entry* FindOrInsert(uint64_t key, bool& inserted);
  Entry* Find(uint64_t key);
  const Entry* Find(uint64_t key) const;
  bool Erase(uint64_t key);
  void Clear();
  size_t size() const { return count_; }

  // Calls fn(const Entry&) for every pair, in table order. Do not change the set meanwhile.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Entry& entry : slots_)
      if (entry.key != kEmpty) fn(entry);
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  static constexpr size_t kMinCapacity = 64;

  size_t Home(uint64_t key) const;
  void Grow();

  std::vector<Entry> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
};

}  // namespace engine
