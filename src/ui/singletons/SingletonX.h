#pragma once
// A scene object with one instance that registers itself when created, as each class decides
// (CanvasController, AdsManager, MyApp ...): the class calls RegisterInstance from its Awake.
// Instance() answers the registered instance, or the first one found in the scene, or nullptr:
// no error, no creation. Objects on their way out (a duplicate that removed itself) are never
// answered. The registration ends when the instance's object is destroyed.
//
//   void Awake() override { if (!RegisterInstance(true)) return; ...set-up... }
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/singletons/RetireObject.h"

template <class T>
class SingletonX : public engine::Component {
 public:
  // Cost: one handle check once registered; a scene search otherwise.
  static T* Instance() {
    if (T* instance = Registered()) return instance;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    for (T* candidate : world->FindObjectsOfType<T>())
      if (!IsRetired(candidate->gameObject())) {
        instance_ = candidate;
        return candidate;
      }
    return nullptr;
  }

 protected:
  SingletonX() = default;
  SingletonX(const SingletonX& other) : engine::Component(other) {}

  // First one wins: registers this object (kept across scene loads when asked) and answers
  // true. When another live instance is registered, it retires this object (inactive at once,
  // destroyed at the end of the frame, or as soon as the creation hook returns outside a frame)
  // and answers false: the caller stops its set-up and touches the object no more.
  bool RegisterInstance(bool surviveSceneLoads) {
    T* self = static_cast<T*>(this);
    T* registered = Registered();
    if (registered && registered != self) {
      RetireObject(gameObject());
      return false;
    }
    if (surviveSceneLoads) engine::DontDestroyOnLoad(&gameObject());
    instance_ = self;
    return true;
  }

 private:
  static T* Registered() {
    T* instance = instance_.get();
    return instance && !IsRetired(instance->gameObject()) ? instance : nullptr;
  }

  static inline engine::Ref<T> instance_;
};
