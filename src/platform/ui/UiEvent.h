#pragma once
// A list of callbacks a control invokes (a button's onClick, a field's onEndEdit).
//
// Two kinds of listener. A bound listener names a component and one of its methods, like a
// binding made in a scene editor: when the tree is copied with Instantiate, the copy's event
// calls the method on the copied component (RemapReferences moves it), and it is skipped once
// the component is destroyed. A plain listener is any callable and is copied as it is.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  // Calls `method` on `target` (or on its copy in a copied tree).
  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    Component* base = target;
    listeners_.push_back({Ref<Component>(base), [method](Component& c, Args... args) {
                            (static_cast<T&>(c).*method)(args...);
                          },
                          {}, true});
  }
  void AddListener(std::function<void(Args...)> call) { listeners_.push_back({{}, {}, std::move(call), false}); }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener in the order added. Listeners may add or remove listeners; those
  // changes apply from the next Invoke. Copies the list (allocates once per call).
  void Invoke(Args... args) {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (!listener.bound) {
        if (listener.call) listener.call(args...);
      } else if (Component* target = listener.target.get()) {
        listener.method(*target, args...);
      }
    }
  }

  void RemapReferences(const CloneMap& map) {
    for (Listener& listener : listeners_)
      if (listener.bound) map.Remap(listener.target);
  }

 private:
  struct Listener {
    Ref<Component> target;
    std::function<void(Component&, Args...)> method;
    std::function<void(Args...)> call;
    bool bound = false;
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
