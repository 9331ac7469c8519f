#pragma once
// A named object in a scene: a layer, an active flag, a Transform and its components.
// Objects are created through GameObject::Create or Instantiate and owned by the world; they are
// freed by Destroy at the end of the frame, after which every Ref to them reads as absent.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  // Creates an active object in the active scene of the current world (under `parent` if given).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // First active object with this name in the loaded scenes, in hierarchy order.
  static GameObject* Find(std::string_view name);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  // Layers are 0..31; anything else is refused with an error line.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable at once for every component (children included) whose effective
  // state changes. Routines of objects that become inactive end.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  World& world() const { return world_; }
  // Destroy was called; the object is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // Adds a component. On an active object it gets Awake and OnEnable at once, Start next frame.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = ComponentCast<T>(component.get()); match && !component->destroying_) return match;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_)
      if (auto* match = ComponentCast<T>(component.get()); match && !component->destroying_) out.push_back(match);
  }
  // Depth-first from this object, in hierarchy order; inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Brings this object and its parts into the cache ahead of use, for code about to handle many
  // scattered objects in turn. Three steps, to be run a few objects apart (Object first), each
  // reading only memory the step before asked for, so none of them waits on memory: the object
  // itself; the lists of its components and children; those components and children.
  enum class FetchStep { Object, Lists, Parts };
  void FetchAhead(FetchStep step) const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class InstantiateAccess;
  GameObject(World& world, std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and runs the hooks of components that change.
  void RefreshActiveInHierarchy();
  void MoveToScene(Scene* scene);

  World& world_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int worldSlot_ = -1;
};

// Copies an object tree with its components. The copy is placed under `parent` (keeping the
// original's local placement), or at the given world position and rotation.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Copies the component's whole object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(original.gameObject(), parent);
  if (!copy) return nullptr;
  // The matching component sits at the same index in the copy.
  const auto& from = original.gameObject().components();
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == &original && i < copy->components().size())
      return dynamic_cast<T*>(copy->components()[i].get());
  return copy->GetComponent<T>();
}

// Deferred to the end of the frame (or done at once outside a frame). Null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(Transform* transform) {
  if (transform) Destroy(&transform->gameObject());
}
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
