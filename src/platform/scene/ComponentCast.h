#pragma once
// ComponentCast<T>(component): the same answer as dynamic_cast<T*>, for the lookups the engine
// runs many times a frame (GetComponent*, FindObjectsOfType, UI walks). A failed dynamic_cast
// walks the whole class hierarchy and compares type names as strings; here the answer "does a
// component of this concrete type convert to T" is remembered per (concrete type, T), so a
// repeated lookup costs one hash probe on the type_info address. The cast itself is then a
// static_cast when T is a plain (non-virtual) base of Component's subclasses, and the real
// dynamic_cast otherwise (interfaces reached by a cross cast).
//
// The memos are per thread, so lookups from several threads never share one. They only grow:
// one entry per concrete component type ever asked about for a T.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Open addressing on the type_info address, kept at most half full.
class CastMemo {
 public:
  enum class Answer : uint8_t { Unknown, Converts, DoesNot };

  Answer Lookup(const std::type_info* type) const {
    if (slots_.empty()) return Answer::Unknown;
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(type, mask);; i = (i + 1) & mask) {
      if (slots_[i].type == type) return slots_[i].answer;
      if (slots_[i].type == nullptr) return Answer::Unknown;
    }
  }
  // Records the answer for a type not looked up before. Amortised O(1); allocates when growing.
  void Remember(const std::type_info* type, bool converts);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    Answer answer = Answer::Unknown;
  };
  static size_t SlotOf(const std::type_info* type, size_t mask) {
    // type_info objects are pointer-aligned: drop the low bits, then spread (Fibonacci hashing).
    const auto bits = reinterpret_cast<std::uintptr_t>(type) >> 3;
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  }
  void Insert(const std::type_info* type, Answer answer);

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// A dense number for each target type, handed out on first use.
int NewCastTarget();
template <class T>
int CastTarget() {
  static const int target = NewCastTarget();
  return target;
}

// This thread's memos, one per target type. A single table per thread keeps the thread-local
// block small (a memo per target would add up to kilobytes in every thread), and plain data
// keeps reading it as cheap as reading a global.
struct ThreadCastMemos {
  CastMemo* table = nullptr;
  size_t count = 0;
};
inline thread_local ThreadCastMemos threadCastMemos;
// Grows this thread's table to hold `target`; the table is freed when the thread ends.
CastMemo& GrowThreadCastMemos(int target);

inline CastMemo& ThreadCastMemo(int target) {
  const ThreadCastMemos& memos = threadCastMemos;
  if (static_cast<size_t>(target) < memos.count) return memos.table[target];
  return GrowThreadCastMemos(target);
}

}  // namespace detail

// As below, for a caller that already holds typeid(*component). `component` is not null.
template <class T, class C>
T* ComponentCast(C* component, const std::type_info& concreteType) {
  static_assert(std::is_polymorphic_v<C>, "ComponentCast needs a polymorphic source");
  detail::CastMemo& memo = detail::ThreadCastMemo(detail::CastTarget<std::remove_cv_t<T>>());
  const detail::CastMemo::Answer answer = memo.Lookup(&concreteType);
  if (answer == detail::CastMemo::Answer::Unknown) {
    T* cast = dynamic_cast<T*>(component);
    memo.Remember(&concreteType, cast != nullptr);
    return cast;
  }
  if (answer == detail::CastMemo::Answer::DoesNot) return nullptr;
  if constexpr (requires { static_cast<T*>(component); }) return static_cast<T*>(component);
  else return dynamic_cast<T*>(component);
}

// dynamic_cast<T*>(component), remembered per concrete type. Null in, null out.
template <class T, class C>
T* ComponentCast(C* component) {
  if (component == nullptr) return nullptr;
  return ComponentCast<T>(component, typeid(*component));
}

}  // namespace engine
