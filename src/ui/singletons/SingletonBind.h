#pragma once
// A singleton that must be placed in the scene. Instance() answers the registered instance, or
// the first one found in the scene; when there is none it logs the error
// "[Singleton] Class T must be added to scene before run!" and answers nullptr.
// SingletonBindAlive keeps its instance across scene loads.
// Cost: one handle check once registered; a scene search otherwise.
#include "ui/singletons/SingletonMono.h"

template <class T>
class SingletonBind : public SingletonMono<T> {
 public:
  static T* Instance() {
    if (T* instance = SingletonMono<T>::RegisteredInstance()) return instance;
    if (T* found = SingletonMono<T>::FindInScene()) {
      SingletonMono<T>::Register(found);
      return found;
    }
    engine::Debug::LogError("[Singleton] Class " + ShortTypeName<T>() + " must be added to scene before run!");
    return nullptr;
  }
  void OnAwake() override {}
};

template <class T>
class SingletonBindAlive : public SingletonBind<T> {
 protected:
  bool SurvivesSceneLoads() const override { return true; }
};
