#pragma once
// Components that tie a bus registration to their object's life, so the owner does not have to
// pair AddListener with RemoveListener by hand (see EventDispatcherExtension::RegisterListener).
//
// `listener` is called with true to register and false to unregister. Each SetListener adds one
// registration: the component keeps every registration it was given, so that all of them are
// undone together (a registration left behind would keep calling a receiver after its object
// is gone).
#include <functional>
#include <string>
#include <utility>

#include "platform/scene/Component.h"
#include "ui/events/EventDispatcher.h"

class EventListenerBase : public engine::Component {
 public:
  EventListenerBase() = default;
  // Copies start with no registration: a copied callback would still name the original receiver.
  EventListenerBase(const EventListenerBase& other) : engine::Component(other) {}

  // Registers now (calls listener(true)) and keeps the registration for later on/off calls.
  template <class Key, class Callback>
  void SetListener(const Key& key, const Callback& callback) {
    Add([key, callback](bool on) {
      if (on) EventDispatcher::Instance().AddListener(key, callback, false);
      else EventDispatcher::Instance().RemoveListener(key, callback, false);
    });
  }
  // Typed forms: the payload type T is the key.
  template <TypedEvent T>
  void SetListener(const EventCallback<const T&>& callback) {
    Add([callback](bool on) {
      if (on) EventDispatcher::Instance().AddListener<T>(callback, false);
      else EventDispatcher::Instance().RemoveListener<T>(callback, false);
    });
  }
  template <TypedEvent T>
  void SetListener(const PlainCallback& callback) {
    Add([callback](bool on) {
      if (on) EventDispatcher::Instance().AddListener<T>(callback, false);
      else EventDispatcher::Instance().RemoveListener<T>(callback, false);
    });
  }

  // Registers (true) or unregisters (false) everything set so far; nothing when unset.
  std::function<void(bool)> listener;

 protected:
  void Notify(bool on) {
    if (listener) listener(on);
  }

 private:
  void Add(std::function<void(bool)> registration) {
    listener = [previous = std::move(listener), registration = std::move(registration)](bool on) {
      if (previous) previous(on);
      registration(on);
    };
    listener(true);
  }
};

// Registered while its object is active: true on every activation, false on every deactivation.
class EvenDisableListener : public EventListenerBase {
  ENGINE_COMPONENT(EvenDisableListener)
 public:
  void OnEnable() override { Notify(true); }
  void OnDisable() override { Notify(false); }
};

// Registered from its object's creation until its destruction.
class EventDestroyListener : public EventListenerBase {
  ENGINE_COMPONENT(EventDestroyListener)
 public:
  void Awake() override { Notify(true); }
  void OnDestroy() override { Notify(false); }
};
