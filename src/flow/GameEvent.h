#pragma once
// A multicast game event: an ordered list of handlers called one after another when the event
// is raised. Raising an event with no handler does nothing. A handler may add or remove
// handlers while the event is being raised: handlers added then are first called on the next
// raise, handlers removed then are not called any more. Main thread only.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GameEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Appends `handler` to the list; returns the id that removes it. O(1) amortised.
  int Add(Handler handler) {
    const int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  // Removes the handler added under `id` (unknown ids are ignored). O(handlers).
  void Remove(int id) {
    for (Entry& entry : handlers_)
      if (entry.id == id && id != 0) {
        entry.id = 0;
        removed_ = true;
      }
    Compact();
  }
  void Clear() {
    for (Entry& entry : handlers_) entry.id = 0;
    removed_ = true;
    Compact();
  }
  bool HasSubscribers() const {
    for (const Entry& entry : handlers_)
      if (entry.id != 0) return true;
    return false;
  }

  // Calls every handler in the order added. O(handlers); no allocation for handlers whose
  // captures fit std::function's inline storage (a pointer or two).
  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      // A copy: the handler may grow the list, which moves the stored handlers.
      const Handler call = handlers_[i].call;
      call(args...);
    }
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Handler call;
  };
  void Compact() {
    if (raising_ > 0 || !removed_) return;
    std::erase_if(handlers_, [](const Entry& entry) { return entry.id == 0; });
    removed_ = false;
  }

  std::vector<Entry> handlers_;
  int nextId_ = 1;
  int raising_ = 0;
  bool removed_ = false;
};
