// Copying object trees. Copies are built inactive, their references are moved onto the copies,
// and only then does the root copy take its real active state, so every Awake and OnEnable of
// the copied tree sees the complete copy.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// State shared by one whole copy run: the map from originals to their copies, and the new
// components whose references still have to be moved.
struct CopyJob {
  CloneMap map;
  std::vector<Component*> copies;
};

}  // namespace

class InstantiateAccess {
 public:
  // Copies one object, then its children in order, each under the copy of its parent. Originals
  // and copies are entered in the job as they are made; no reference is remapped yet, since it may
  // point to a part of the tree that is copied later.
  static GameObject* CopyTree(const GameObject& original, Transform* parent, CopyJob& job, bool isRoot) {
    World& world = original.world();
    GameObject* copy = world.CreateGameObject(isRoot ? original.name() + "(Clone)" : original.name(), parent);
    // A new object starts out active. Clearing the flag first keeps the copy inactive until Run
    // refreshes the root, which then sees a change and runs the hooks.
    copy->activeInHierarchy_ = false;
    world.NoteHierarchyChange();
    copy->activeSelf_ = original.activeSelf_;
    copy->layer_ = original.layer_;
    copy->transform_.SetLocalPosition(original.transform_.localPosition());
    copy->transform_.SetLocalRotation(original.transform_.localRotation());
    copy->transform_.SetLocalScale(original.transform_.localScale());
    job.map.Add(&original, copy);
    job.map.Add(&original.transform_, &copy->transform_);

    for (const auto& component : original.components_) {
      if (component->destroying_) continue;
      std::unique_ptr<Component> clone = component->Clone();
      // A component that cannot be cloned is left out, so from here on component indices in the
      // copy can be lower than in the original.
      if (!clone) {
        Debug::LogError(std::string("Instantiate: ") + component->TypeName() + " on '" + original.name() +
                        "' cannot be copied; the copy goes without it");
        continue;
      }
      job.map.Add(component.get(), clone.get());
      job.copies.push_back(clone.get());
      Component& attached = *clone;
      // Does what Attach does, minus the final RefreshEnabled, which has to wait for the
      // remapping.
      attached.gameObject_ = copy;
      copy->components_.push_back(std::move(clone));
      world.NoteHierarchyChange();
      world.RegisterComponent(attached);
    }
    for (Transform* child : original.transform_.children())
      CopyTree(child->gameObject(), &copy->transform_, job, false);
    return copy;
  }

  static GameObject* Run(const GameObject& original, Transform* parent, const glm::vec3* position,
                         const glm::quat* rotation) {
    World::HookScope scope(original.world());
    CopyJob job;
    job.map.Reserve(8);  // most copied trees are a handful of objects
    job.copies.reserve(4);
    GameObject* root = CopyTree(original, parent, job, true);
    // The world placement overrides the copied local one, and is set before activation so that
    // Awake and OnEnable see it.
    if (position) root->transform_.SetPositionAndRotation(*position, *rotation);
    for (Component* copy : job.copies) copy->RemapReferences(job.map);
    // If the original's own flag is off, or the parent is inactive, nothing changes here and the
    // copy stays dormant until it is activated.
    root->RefreshActiveInHierarchy();
    return root;
  }
};

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  if (original.isDestroying()) {
    Debug::LogError("Instantiate: '" + original.name() + "' is being destroyed");
    return nullptr;
  }
  return InstantiateAccess::Run(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  if (original.isDestroying()) {
    Debug::LogError("Instantiate: '" + original.name() + "' is being destroyed");
    return nullptr;
  }
  return InstantiateAccess::Run(original, parent, &position, &rotation);
}

}  // namespace engine
