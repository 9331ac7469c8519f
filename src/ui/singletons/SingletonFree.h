#pragma once
// A singleton created on demand. Instance() answers the registered instance, or the first one
// found in the scene; when there is none it logs the warning
// "[Singleton] Class T not found! Create empty instance" and creates a new object named after
// the class carrying a new T. SingletonFreeAlive keeps its instance across scene loads.
// Cost: one handle check once registered; a scene search otherwise.
#include "ui/singletons/SingletonMono.h"

template <class T>
class SingletonFree : public SingletonMono<T> {
 public:
  static T* Instance() {
    if (T* instance = SingletonMono<T>::RegisteredInstance()) return instance;
    if (T* found = SingletonMono<T>::FindInScene()) {
      SingletonMono<T>::Register(found);
      return found;
    }
    engine::Debug::LogWarning("[Singleton] Class " + ShortTypeName<T>() + " not found! Create empty instance");
    T* created = engine::GameObject::Create(ShortTypeName<T>())->template AddComponent<T>();
    // Registered by its own Awake; make sure of it should T have overridden the creation hook.
    if (!SingletonMono<T>::RegisteredInstance()) SingletonMono<T>::Register(created);
    return created;
  }
  void OnAwake() override {}
};

template <class T>
class SingletonFreeAlive : public SingletonFree<T> {
 protected:
  bool SurvivesSceneLoads() const override { return true; }
};
