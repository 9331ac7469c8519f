#pragma once
// RegisterListener: a bus registration that undoes itself. It lives while `owner`'s object is
// active (untilDisable = true, through an EvenDisableListener) or until that object is destroyed
// (untilDisable = false, through an EventDestroyListener); the listener component is found on
// the owner's object or added to it.
//
//   EventDispatcherExtension::RegisterListener(*this, EventKey::GEM_CHANGED, PlainCallback{this, &Hud::Refresh}, true);
#include "platform/scene/GameObject.h"
#include "ui/events/EventListeners.h"

class EventDispatcherExtension {
 public:
  // Keys: EventKey, int32_t or std::string; callback: PayloadCallback or PlainCallback.
  template <class Key, class Callback>
  static void RegisterListener(engine::Component& owner, const Key& key, const Callback& callback, bool untilDisable) {
    ListenerOf(owner, untilDisable).SetListener(key, callback);
  }
  // Typed forms, keyed by the payload type T.
  template <TypedEvent T>
  static void RegisterListener(engine::Component& owner, const EventCallback<const T&>& callback, bool untilDisable) {
    ListenerOf(owner, untilDisable).template SetListener<T>(callback);
  }
  template <TypedEvent T>
  static void RegisterListener(engine::Component& owner, const PlainCallback& callback, bool untilDisable) {
    ListenerOf(owner, untilDisable).template SetListener<T>(callback);
  }

 private:
  static EventListenerBase& ListenerOf(engine::Component& owner, bool untilDisable) {
    if (untilDisable) return GetOrAdd<EvenDisableListener>(owner.gameObject());
    return GetOrAdd<EventDestroyListener>(owner.gameObject());
  }
  template <class L>
  static L& GetOrAdd(engine::GameObject& object) {
    if (L* found = object.GetComponent<L>()) return *found;
    return *object.AddComponent<L>();
  }
};
