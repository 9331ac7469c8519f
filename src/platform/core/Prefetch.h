#pragma once
// Asking the processor to bring memory into the cache without waiting for it. Code that walks
// thousands of scattered objects one after another (a pool handing out a whole crowd) uses it
// to fetch the objects it will reach a few steps later while it works on the current one.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

// Every cache line of [address, address + bytes): a line every kCacheLine bytes from the start
// and the one holding the last byte. With a constant size the loop unrolls to a few
// instructions. Never faults, whatever the address.
inline void PrefetchBytes(const void* address, std::size_t bytes) {
  const char* first = static_cast<const char*>(address);
  for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(first + offset);
  if (bytes != 0) __builtin_prefetch(first + bytes - 1);
}

}  // namespace engine
