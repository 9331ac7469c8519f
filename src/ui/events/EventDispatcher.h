#pragma once
// The app-wide publish/subscribe bus. Holds no state: every call forwards to one of the keyed
// observers (IntEventObserver for EventKey and int keys, StringEventObserver for string keys,
// ParamsEventObserver for typed payloads). Registrations survive scene loads; a subscriber
// adds its callback when its object becomes active and removes the same callback when it
// becomes inactive. Main thread only; other threads hop over through Loom first.
//
//   EventDispatcher::Instance().AddListener(EventKey::GEM_CHANGED, {this, &DiamondUI::OnGemChanged});
//   EventDispatcher::Instance().Dispatch(EventKey::GEM_CHANGED);
//
// Costs: add/remove one map lookup plus a scan of the key's listeners; dispatch one lookup and
// one call per listener, no allocation.
#include <concepts>
#include <cstdint>
#include <string>
#include <typeindex>

#include "ui/events/EventCallback.h"
#include "ui/events/EventKey.h"
#include "ui/events/EventPayload.h"
#include "ui/events/KeyedObservers.h"
#include "ui/singletons/Singleton.h"

using PayloadCallback = EventCallback<const EventPayload&>;
using PlainCallback = EventCallback<>;

template <class T>
concept TypedEvent = std::derived_from<T, EventParams>;

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  // --- EventKey (forwarded under the key's integer value) -----------------------------------
  // Never writes the debug line.
  void Dispatch(EventKey key, const EventPayload& value = {}) { Ints().Dispatch(EventKeyValue(key), value, false); }
  void AddListener(EventKey key, const PayloadCallback& eventCallback, bool showDebugLog = false) {
    Ints().AddListener(EventKeyValue(key), eventCallback, showDebugLog);
  }
  void AddListener(EventKey key, const PlainCallback& eventCallback, bool showDebugLog = false) {
    Ints().AddListener(EventKeyValue(key), eventCallback, showDebugLog);
  }
  void RemoveListener(EventKey key, const PayloadCallback& eventCallback, bool showDebugLog = false) {
    Ints().RemoveListener(EventKeyValue(key), eventCallback, showDebugLog);
  }
  void RemoveListener(EventKey key, const PlainCallback& eventCallback, bool showDebugLog = false) {
    Ints().RemoveListener(EventKeyValue(key), eventCallback, showDebugLog);
  }
  // Drops every listener of the key.
  void RemoveListener(EventKey key) { Ints().RemoveListener(EventKeyValue(key)); }

  // --- int keys -------------------------------------------------------------------------------
  // With showDebugLog, a key that has no listener set writes
  // "[EventDispatcherInt32] No dispatch to send: (key:K, action:V)".
  void Dispatch(int32_t key, const EventPayload& value = {}, bool showDebugLog = false) {
    Ints().Dispatch(key, value, showDebugLog);
  }
  void AddListener(int32_t key, const PayloadCallback& eventCallback, bool showDebugLog = false) {
    Ints().AddListener(key, eventCallback, showDebugLog);
  }
  void AddListener(int32_t key, const PlainCallback& eventCallback, bool showDebugLog = false) {
    Ints().AddListener(key, eventCallback, showDebugLog);
  }
  void RemoveListener(int32_t key, const PayloadCallback& eventCallback, bool showDebugLog = false) {
    Ints().RemoveListener(key, eventCallback, showDebugLog);
  }
  void RemoveListener(int32_t key, const PlainCallback& eventCallback, bool showDebugLog = false) {
    Ints().RemoveListener(key, eventCallback, showDebugLog);
  }
  void RemoveListener(int32_t key) { Ints().RemoveListener(key); }

  // --- string keys ----------------------------------------------------------------------------
  void Dispatch(const std::string& key, const EventPayload& value = {}, bool showDebugLog = false) {
    Strings().Dispatch(key, value, showDebugLog);
  }
  void AddListener(const std::string& key, const PayloadCallback& eventCallback, bool showDebugLog = false) {
    Strings().AddListener(key, eventCallback, showDebugLog);
  }
  void AddListener(const std::string& key, const PlainCallback& eventCallback, bool showDebugLog = false) {
    Strings().AddListener(key, eventCallback, showDebugLog);
  }
  void RemoveListener(const std::string& key, const PayloadCallback& eventCallback, bool showDebugLog = false) {
    Strings().RemoveListener(key, eventCallback, showDebugLog);
  }
  void RemoveListener(const std::string& key, const PlainCallback& eventCallback, bool showDebugLog = false) {
    Strings().RemoveListener(key, eventCallback, showDebugLog);
  }
  void RemoveListener(const std::string& key) { Strings().RemoveListener(key); }

  // --- typed payloads, keyed by the payload type T ------------------------------------------
  template <TypedEvent T>
  void Dispatch(const T& value, bool showDebugLog = false) {
    Params().Dispatch(std::type_index(typeid(T)), value, showDebugLog);
  }
  // The listener receives the dispatched payload as a T.
  template <TypedEvent T>
  void AddListener(const EventCallback<const T&>& eventCallback, bool showDebugLog = false) {
    Params().AddListener(std::type_index(typeid(T)), eventCallback.identity(),
                         [call = eventCallback.function()](const EventParams& value) {
                           call(static_cast<const T&>(value));
                         },
                         showDebugLog);
  }
  template <TypedEvent T>
  void AddListener(const PlainCallback& eventCallback, bool showDebugLog = false) {
    Params().AddListener(std::type_index(typeid(T)), eventCallback, showDebugLog);
  }
  template <TypedEvent T>
  void RemoveListener(const EventCallback<const T&>& eventCallback, bool showDebugLog = false) {
    Params().RemoveByHashCode(std::type_index(typeid(T)), eventCallback.identity(), showDebugLog);
  }
  template <TypedEvent T>
  void RemoveListener(const PlainCallback& eventCallback, bool showDebugLog = false) {
    Params().RemoveByHashCode(std::type_index(typeid(T)), eventCallback.identity(), showDebugLog);
  }
  template <TypedEvent T>
  void RemoveListener() {
    Params().RemoveListener(std::type_index(typeid(T)));
  }

 private:
  friend class Singleton<EventDispatcher>;
  EventDispatcher() = default;

  static IntEventObserver& Ints() { return IntEventObserver::Instance(); }
  static StringEventObserver& Strings() { return StringEventObserver::Instance(); }
  static ParamsEventObserver& Params() { return ParamsEventObserver::Instance(); }
};
