#pragma once
// Base of the scene-object singletons (SingletonBind, SingletonFree, SingletonResources and their
// Alive forms, which also survive scene loads). Each concrete class T has one registered
// instance.
//
// Creation (Awake): the first T to wake registers itself (an Alive one first marks its object to
// survive scene loads) and then runs OnAwake. A later T, while a live instance is registered,
// logs "[MonoSingleton] Class T is initialized multiple times", retires its object at once (see
// RetireObject: outside a frame it is gone when its creation returns) and skips OnAwake. An instance whose object is being destroyed no longer counts:
// the next T to wake takes its place, and lookups never answer an object on its way out.
// The registration ends when the instance's object is destroyed.
//
// Concrete classes put their set-up in OnAwake, not Awake.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/singletons/RetireObject.h"
#include "ui/singletons/TypeName.h"

template <class T>
class SingletonMono : public engine::Component {
 public:
  // The registered instance when it is alive and not on its way out; otherwise nullptr.
  static T* RegisteredInstance() {
    T* instance = instance_.get();
    return instance && !IsRetired(instance->gameObject()) ? instance : nullptr;
  }
  // First live T of the loaded scenes (active objects only), skipping objects on their way out.
  static T* FindInScene() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    for (T* candidate : world->FindObjectsOfType<T>())
      if (!IsRetired(candidate->gameObject())) return candidate;
    return nullptr;
  }

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* registered = RegisteredInstance();
    if (registered && registered != self) {
      engine::Debug::LogWarning("[MonoSingleton] Class " + FullTypeName<T>() + " is initialized multiple times");
      RetireObject(gameObject());
      return;
    }
    if (!registered) Register(self);
    OnAwake();
  }
  // The object's own set-up, run once by the registered instance when it wakes.
  virtual void OnAwake() = 0;
  virtual void PreLoad() {}
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 protected:
  SingletonMono() = default;
  SingletonMono(const SingletonMono& other) : engine::Component(other) {}
  // The Alive forms answer true: their instance is kept across scene loads.
  virtual bool SurvivesSceneLoads() const { return false; }

  // Makes `self` the instance (after marking it to survive loads when it should).
  static void Register(T* self) {
    if (static_cast<const SingletonMono&>(*self).SurvivesSceneLoads()) engine::DontDestroyOnLoad(&self->gameObject());
    instance_ = self;
  }

 private:
  static inline engine::Ref<T> instance_;
};
