#pragma once
// Counts heap allocations made by the program, and the bytes they hold (live and the peak since
// the last ResetPeak): include in exactly one benchmark source file. Bytes are the allocator's
// usable sizes, so they include its rounding but not its per-block bookkeeping.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long long> allocations{0};
inline std::atomic<long long> liveBytes{0};
inline std::atomic<long long> peakBytes{0};

// From now on peakBytes is the highest liveBytes reached.
inline void ResetPeak() { peakBytes.store(liveBytes.load()); }

inline void NoteAllocated(void* p) {
  const long long live = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                         static_cast<long long>(malloc_usable_size(p));
  long long peak = peakBytes.load(std::memory_order_relaxed);
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}
inline void Release(void* p) {
  if (!p) return;
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace bench

void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) {
    bench::NoteAllocated(p);
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { bench::Release(p); }
void operator delete[](void* p) noexcept { bench::Release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::Release(p); }
