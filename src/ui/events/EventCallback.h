#pragma once
// A callback registered on the event bus, with the identity the bus files it under.
//
// Identity: two callbacks built from the same receiver object and the same member function have
// the same identity, so a later RemoveListener(key, {this, &Screen::OnGem}) finds what
// AddListener(key, {this, &Screen::OnGem}) stored, and adding it twice stores it once. The
// identity is a 32-bit hash of (receiver address, member-function pointer); free functions hash
// their address. Lambdas have no such identity: give one explicitly (any int the caller keeps
// unique per key) and remove with the same number. Being a 32-bit hash, two distinct callbacks
// may collide; on one key that would make the second replace the first.
//
// Receivers that are engine objects (components) are held through a handle: once the receiver
// has been destroyed the callback does nothing, instead of calling into freed memory.
//
//   EventCallback<const EventPayload&>{this, &DiamondUI::OnGemChanged}   // takes the payload
//   EventCallback<>{this, &CanvasController::UpdateUICHAR}                // takes nothing
//   EventCallback<>{kMyId, [] { ... }}                                     // explicit identity
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/core/Object.h"

namespace event_detail {

// FNV-1a over raw bytes, folded to 32 bits.
inline uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 1469598103934665603ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) seed = (seed ^ bytes[i]) * 1099511628211ull;
  return seed;
}
inline int32_t Fold(uint64_t hash) { return static_cast<int32_t>(static_cast<uint32_t>(hash ^ (hash >> 32))); }

// The address of the whole receiver, whichever base the caller named it by.
template <class R>
const void* ObjectAddress(R* receiver) {
  if constexpr (std::is_polymorphic_v<R>) return dynamic_cast<const void*>(receiver);
  else return static_cast<const void*>(receiver);
}

template <class R, class Method>
int32_t MemberIdentity(R* receiver, Method method) {
  const void* address = ObjectAddress(receiver);
  unsigned char methodBytes[sizeof(Method)];
  std::memcpy(methodBytes, &method, sizeof(Method));
  return Fold(HashBytes(methodBytes, sizeof(Method), HashBytes(&address, sizeof(address))));
}

// Calls through a Ref when the receiver is an engine object, through the pointer otherwise.
template <class R>
auto Hold(R* receiver) {
  if constexpr (std::derived_from<R, engine::Object>) return engine::Ref<R>(receiver);
  else return receiver;
}

}  // namespace event_detail

template <class... Args>
class EventCallback {
 public:
  using Function = std::function<void(Args...)>;

  template <class R, class M>
    requires std::derived_from<R, M>
  EventCallback(R* receiver, void (M::*method)(Args...))
      : identity_(event_detail::MemberIdentity(receiver, method)),
        function_([held = event_detail::Hold(receiver), method](Args... args) {
          if (R* target = Target(held)) (target->*method)(std::forward<Args>(args)...);
        }) {}

  template <class R, class M>
    requires std::derived_from<R, M>
  EventCallback(R* receiver, void (M::*method)(Args...) const)
      : identity_(event_detail::MemberIdentity(receiver, method)),
        function_([held = event_detail::Hold(receiver), method](Args... args) {
          if (R* target = Target(held)) (target->*method)(std::forward<Args>(args)...);
        }) {}

  EventCallback(void (*function)(Args...))
      : identity_(event_detail::Fold(event_detail::HashBytes(&function, sizeof(function)))), function_(function) {}

  EventCallback(int32_t identity, Function function) : identity_(identity), function_(std::move(function)) {}

  int32_t identity() const { return identity_; }
  const Function& function() const { return function_; }
  explicit operator bool() const { return static_cast<bool>(function_); }

 private:
  template <class R>
  static R* Target(const engine::Ref<R>& held) {
    return held.get();
  }
  template <class R>
  static R* Target(R* held) {
    return held;
  }

  int32_t identity_;
  Function function_;
};
