#pragma once
// A singleton copied from a template at PrefabPath() = "Prefabs/T/T" (see engine::Resources).
// Instance() answers the registered instance, or copies the template and takes the T on the
// copy's root. When there is no template, or it carries no T, it logs the error
// "[T] Wrong resources path: Prefabs/T/T!" and answers nullptr (a copy without a T is removed).
// SingletonResourcesAlive keeps its instance across scene loads.
// Cost: one handle check once registered; one copy of the template otherwise.
#include <string>

#include "platform/resources/Resources.h"
#include "ui/singletons/SingletonMono.h"

template <class T>
class SingletonResources : public SingletonMono<T> {
 public:
  static const std::string& PrefabPath() {
    static const std::string path = "Prefabs/" + ShortTypeName<T>() + "/" + ShortTypeName<T>();
    return path;
  }

  static T* Instance() {
    if (T* instance = SingletonMono<T>::RegisteredInstance()) return instance;
    T* loaded = nullptr;
    if (engine::GameObject* prefab = engine::Resources::Load(PrefabPath())) {
      engine::GameObject* copy = engine::Instantiate(*prefab);
      loaded = copy ? copy->GetComponent<T>() : nullptr;
      if (copy && !loaded) RetireObject(*copy);
    }
    if (!loaded) {
      engine::Debug::LogError("[" + ShortTypeName<T>() + "] Wrong resources path: " + PrefabPath() + "!");
      return nullptr;
    }
    // A copy made inactive has not woken to register itself.
    if (!SingletonMono<T>::RegisteredInstance()) SingletonMono<T>::Register(loaded);
    return SingletonMono<T>::RegisteredInstance();
  }
  void OnAwake() override {}
};

template <class T>
class SingletonResourcesAlive : public SingletonResources<T> {
 protected:
  bool SurvivesSceneLoads() const override { return true; }
};
