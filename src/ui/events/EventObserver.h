#pragma once
// A keyed observer: for each key, an ordered set of listeners filed under their identity (see
// EventCallback). T is the concrete observer (it gives each its own instance), K the key type,
// V the payload type. Main thread only; no locks.
//
// Order: listeners are called in the order they were first added; adding an identity again
// replaces its callback in place. A listener may add or remove listeners (of any key, its own
// included) while it is being dispatched: a listener removed before its turn is not called,
// one added during the dispatch is called from the next dispatch on.
// An exception thrown by a listener ends the dispatch and reaches the caller of Dispatch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "ui/events/EventCallback.h"

// How a key type prints itself in the debug line: KeyText<K>::kTypeName and Format(key).
template <class K>
struct KeyText;

template <class T, class K, class V>
class EventObserver {
 public:
  using Action = std::function<void(const V&)>;

  struct Listener {
    int32_t identity;
    std::shared_ptr<const Action> action;  // null once removed during a dispatch
  };
  // The listeners of one key. Shared so that a dispatch keeps its set alive even when a listener
  // drops the whole key.
  struct ListenerSet {
    std::vector<Listener> listeners;
    int dispatching = 0;
    bool hasRemoved = false;
  };

  // The one instance of T, created on first access and never replaced.
  static T& Instance() {
    static T instance;
    return instance;
  }

  // key -> its listener set. A key keeps its (possibly empty) set until RemoveByKey.
  std::unordered_map<K, std::shared_ptr<ListenerSet>> observerDictionary;

  // Adds a listener that receives the payload. The debug flag is ignored (only Dispatch logs).
  void AddListener(const K& key, const EventCallback<const V&>& callback, bool /*showDebugLog*/ = false) {
    AddListener(key, callback.identity(), callback.function(), false);
  }
  // Adds a listener that ignores the payload; filed under the callback's own identity.
  void AddListener(const K& key, const EventCallback<>& callback, bool /*showDebugLog*/ = false) {
    AddListener(key, callback.identity(), [call = callback.function()](const V&) { call(); }, false);
  }
  void RemoveListener(const K& key, const EventCallback<const V&>& callback, bool /*showDebugLog*/ = false) {
    RemoveByHashCode(key, callback.identity(), false);
  }
  void RemoveListener(const K& key, const EventCallback<>& callback, bool /*showDebugLog*/ = false) {
    RemoveByHashCode(key, callback.identity(), false);
  }
  // Drops the key and its whole listener set.
  void RemoveListener(const K& key) { RemoveByKey(key, false); }

  // Files `action` under `hashCode`, creating the key's set when it has none. An empty action is
  // refused with an error line. Cost: one map lookup and a scan of the key's set.
  void AddListener(const K& key, int32_t hashCode, Action action, bool /*showDebugLog*/) {
    if (!action) {
      engine::Debug::LogError("[EventDispatcher" + std::string(KeyText<K>::kTypeName) +
                              "] AddListener without a callback (key:" + KeyText<K>::Format(key) + ")");
      return;
    }
    std::shared_ptr<ListenerSet>& set = observerDictionary[key];
    if (!set) set = std::make_shared<ListenerSet>();
    auto shared = std::make_shared<const Action>(std::move(action));
    for (Listener& listener : set->listeners)
      if (listener.identity == hashCode && listener.action) {
        listener.action = std::move(shared);
        return;
      }
    set->listeners.push_back({hashCode, std::move(shared)});
  }

  // Removes one listener; nothing happens when the key or the identity is unknown.
  void RemoveByHashCode(const K& key, int32_t hashCode, bool /*showDebugLog*/) {
    auto it = observerDictionary.find(key);
    if (it == observerDictionary.end()) return;
    ListenerSet& set = *it->second;
    for (size_t i = 0; i < set.listeners.size(); ++i) {
      if (set.listeners[i].identity != hashCode || !set.listeners[i].action) continue;
      if (set.dispatching > 0) {
        set.listeners[i].action = nullptr;
        set.hasRemoved = true;
      } else {
        set.listeners.erase(set.listeners.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  void RemoveByKey(const K& key, bool /*showDebugLog*/) {
    auto it = observerDictionary.find(key);
    if (it == observerDictionary.end()) return;
    if (it->second->dispatching > 0)
      for (Listener& listener : it->second->listeners) listener.action = nullptr;
    observerDictionary.erase(it);
  }

  // Calls every listener of `key` with `obj`, in order. A key that never had a set (or was
  // dropped) writes the "No dispatch to send" debug line when `showDebugLog` is set; a key whose
  // set is empty is silent. Cost: one map lookup, then one call per listener; no allocation.
  void Dispatch(const K& key, const V& obj, bool showDebugLog) {
    auto it = observerDictionary.find(key);
    if (it == observerDictionary.end()) {
      if (showDebugLog)
        engine::Debug::Log("[EventDispatcher" + std::string(KeyText<K>::kTypeName) +
                           "] No dispatch to send: (key:" + KeyText<K>::Format(key) +
                           ", action:" + PayloadText(obj) + ")");
      return;
    }
    std::shared_ptr<ListenerSet> set = it->second;
    DispatchGuard guard(*set);
    const size_t count = set->listeners.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<const Action> action = set->listeners[i].action;
      if (action) (*action)(obj);
    }
  }

  // Number of live listeners under `key` (0 when it has no set).
  size_t ListenerCount(const K& key) const {
    auto it = observerDictionary.find(key);
    if (it == observerDictionary.end()) return 0;
    size_t count = 0;
    for (const Listener& listener : it->second->listeners) count += listener.action ? 1 : 0;
    return count;
  }
  bool HasKey(const K& key) const { return observerDictionary.contains(key); }

 protected:
  EventObserver() = default;

 private:
  // Keeps removals during a dispatch from shifting the listeners still to be called; compacts
  // once the outermost dispatch of the set ends (by return or by exception).
  struct DispatchGuard {
    explicit DispatchGuard(ListenerSet& set) : set(set) { ++set.dispatching; }
    ~DispatchGuard() {
      if (--set.dispatching > 0 || !set.hasRemoved) return;
      set.hasRemoved = false;
      std::erase_if(set.listeners, [](const Listener& listener) { return !listener.action; });
    }
    ListenerSet& set;
  };

  static std::string PayloadText(const V& value) {
    if constexpr (requires { value.ToString(); }) return value.ToString();
    else return "object";
  }
};
