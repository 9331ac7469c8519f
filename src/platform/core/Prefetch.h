#pragma once
// Asking the processor to bring memory into the cache without waiting for it. Code that walks
// thousands of scattered objects one after another (a pool handing out a whole crowd) uses it
// to fetch the objects it will reach a few steps later while it works on the current one.
#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

// Every cache line of [address, address + bytes). Never faults, whatever the address.
inline void PrefetchBytes(const void* address, std::size_t bytes) {
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(address) & ~(kCacheLine - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(address) + bytes;
  for (std::uintptr_t line = first; line < end; line += kCacheLine)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

}  // namespace engine
