#pragma once
// Room made ahead in a growing list: its capacity raised so that many more entries fit, and the
// new memory written once now, so a later burst of appends neither reallocates the list nor
// takes a page fault on every fresh page of it. The entries it holds are left as they were.
#include <cstddef>
#include <vector>

namespace engine {

// Room for `total` entries in all.
template <class T>
void MakeRoomUpTo(std::vector<T>& list, std::size_t total) {
  const std::size_t size = list.size();
  if (list.capacity() >= total) return;
  list.resize(total);
  list.resize(size);
}

// Room for `extra` entries more than it holds.
template <class T>
void MakeRoom(std::vector<T>& list, std::size_t extra) {
  MakeRoomUpTo(list, list.size() + extra);
}

}  // namespace engine
