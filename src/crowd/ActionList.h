#pragma once
// A per-frame callback list (the crowd's `actionUpdate` and `ActionSortUpdate`): set while some
// behaviour runs, invoked once per frame, cleared or replaced to change what runs.
//
// A callback may add, replace or clear callbacks while the list runs, and may remove itself
// (RemoveCurrent): callbacks added then first run on the next Invoke; removed ones do not run
// again, not even later in the same Invoke. Entries never move while they run, so invoking
// allocates nothing; adding may allocate (the callback's storage). Main thread only.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class ActionList {
 public:
  using Action = std::function<void()>;

  // Appends `action`; returns the id that Remove takes. O(1) amortised.
  int Add(Action action) {
    const int id = nextId_++;
    (invoking_ > 0 ? pending_ : entries_).push_back({id, std::move(action)});
    return id;
  }
  // Replaces every callback by `action`.
  int Set(Action action) {
    Clear();
    return Add(std::move(action));
  }
  // Removes every callback.
  void Clear() {
    for (Entry& entry : entries_) entry.id = 0;
    pending_.clear();
    Compact();
  }
  // Removes the callback added under `id` (unknown ids are ignored). O(callbacks).
  void Remove(int id) {
    if (id == 0) return;
    for (Entry& entry : entries_)
      if (entry.id == id) entry.id = 0;
    std::erase_if(pending_, [id](const Entry& entry) { return entry.id == id; });
    Compact();
  }
  // Removes the callback that is running now; nothing outside Invoke.
  void RemoveCurrent() { Remove(current_); }

  // True when at least one callback is set ("the routine is set").
  bool IsSet() const {
    for (const Entry& entry : entries_)
      if (entry.id != 0) return true;
    return !pending_.empty();
  }

  // Runs every callback in the order added. O(callbacks).
  void Invoke() {
    ++invoking_;
    const std::size_t count = entries_.size();
    const int outer = current_;
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      current_ = entries_[i].id;
      entries_[i].call();
    }
    current_ = outer;
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Action call;
  };
  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
    for (Entry& entry : pending_) entries_.push_back(std::move(entry));
    pending_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added while invoking
  int nextId_ = 1;
  int current_ = 0;
  int invoking_ = 0;
};
