/*
 * Keeps an object's effective active state in step with its own flag and its ancestors, and leaves
 * creation, component registration, hooks and destruction to the World. SetActive stores the
 * object's own flag and RefreshActiveInHierarchy carries the result down the tree, while Attach
 * brings a new component to the state its object already has. Create and Find use the current
 * world, whereas the free functions forward to the world their argument belongs to.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : world_(world), name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  // The visit carries on after a match, so the !found test is what keeps the first of several
  // objects with the same name.
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& object) {
    if (!found && object.name() == name) found = &object;
  });
  return found;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("SetLayer: layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  World::HookScope scope(world_);
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// Effective state needs both the own flag and the parent's effective state, so a parent is settled
// before its children read it. An unchanged result ends the walk: a child switched off by its own
// flag stays inactive when its parent is switched on, and its subtree is skipped.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  world_.NoteHierarchyChange();
  if (!active) world_.OnObjectDeactivated(*this);
  // Hooks may add components or children; indices stay valid while the vectors grow.
  for (size_t i = 0; i < components_.size(); ++i) world_.RefreshEnabled(*components_[i]);
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  World::HookScope scope(world_);
  Component& added = *component;
  // Owner and list entry are set before any hook can run, so a hook can already reach its object
  // and its sibling components.
  added.gameObject_ = this;
  components_.push_back(std::move(component));
  world_.NoteHierarchyChange();
  world_.RegisterComponent(added);
  if (activeInHierarchy_) world_.RefreshEnabled(added);
}

void GameObject::FetchAhead(FetchStep step) const {
  // Components are small; their first lines hold what enabling them reads.
  constexpr std::size_t kComponentBytes = 3 * kCacheLine;
  switch (step) {
    case FetchStep::Object:
      PrefetchBytes(this, sizeof(GameObject));
      return;
    case FetchStep::Lists:
      // sizeof does not evaluate components_[0], so an empty list is fine here.
      PrefetchBytes(components_.data(), components_.size() * sizeof(components_[0]));
      transform_.children_.Prefetch();
      return;
    case FetchStep::Parts:
      for (const auto& component : components_) PrefetchBytes(component.get(), kComponentBytes);
      transform_.children_.ForEach([](const Transform& child) { PrefetchBytes(&child, sizeof(Transform)); });
      return;
  }
}

// Changes the scene pointer of the whole subtree; the scenes' root lists are not touched here.
void GameObject::MoveToScene(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.children()) child->gameObject().MoveToScene(scene);
}

void Destroy(GameObject* object) {
  if (object) object->world().Destroy(object);
}

void Destroy(Component* component) {
  if (component) component->world().Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) object->world().DontDestroyOnLoad(object);
}

}  // namespace engine
