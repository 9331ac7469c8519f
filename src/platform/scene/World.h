#pragma once
// The running game: its objects and scenes, clocks, input, random source, timed routines and the
// services (systems) stepped every frame. One world is current at a time; the static facades
// (Time, Input, Random, Screen, GameObject::Create ...) use it.
//
// Frame order: input -> Start of new components -> Update -> timed routines -> tweens ->
// animation -> navigation -> trigger contacts -> LateUpdate -> audio -> render -> deferred
// destruction -> pending scene loads.
//
// Changes made from inside any callback follow one rule: creating, re-parenting and activating
// take effect at once (hooks run at once; a component created or enabled during a frame gets
// Start and its first Update in the next frame); Destroy takes effect at the end of the frame
// (the object keeps receiving callbacks until then, and Refs read as absent afterwards).
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/threads/ThreadPool.h"
#include "platform/time/Random.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace engine {

// Monotonic wall-clock seconds.
double WallSeconds();

enum class FramePhase { Tweens, Animation, Navigation, Contacts, Audio, Render, Count };

// A service stepped once per frame in its phase. A system type T declares
// `static constexpr FramePhase kPhase` and is created by World::System<T>() on first use.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Step() = 0;
  // Room for `entries` more registrations, made ahead of a burst of them (see
  // World::MakeRoomForCopies). Systems without a list of registrations ignore it.
  virtual void MakeRoomFor(int /*entries*/) {}
  // The world that created this system.
  World& owner() const { return *owner_; }

 private:
  friend class World;
  World* owner_ = nullptr;
};

// An object the game's own layers keep per world (the home of their cross-layer services, for
// one): made by World::Attachment<T>() on first use and destroyed with the world, after its
// objects, so components that leave during teardown still reach it.
class WorldAttachment {
 public:
  virtual ~WorldAttachment() = default;
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Current();
  static World* CurrentOrNull();

  // --- The frame ---------------------------------------------------------------------------
  // Runs one frame. `realDeltaSeconds` is ignored when a fixed step is set.
  void Step(float realDeltaSeconds);
  // Headless runs: every frame advances the clocks by exactly `seconds` (0 turns it off).
  void SetFixedStep(float seconds) { fixedStep_ = seconds; }
  float fixedStep() const { return fixedStep_; }
  bool inFrame() const { return inFrame_; }
  double startWallSeconds() const { return startWallSeconds_; }

  TimeState& time() { return time_; }
  RandomSource& random() { return random_; }
  InputState& input() { return input_; }
  InputQueue& inputQueue() { return inputQueue_; }
  ScreenState& screen() { return screen_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  ThreadPool& threads() { return threads_; }

  // --- Objects -----------------------------------------------------------------------------
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  size_t objectCount() const { return objects_.size(); }
  // Makes room, in the world's own lists and in the systems the tree's components register with,
  // for `copies` copies of `original` to be enabled later, many in one frame (a pool that hands
  // out a big batch at once calls it when it is filled). O(components of the tree + the room).
  void MakeRoomForCopies(const GameObject& original, int copies);
  // Changes whenever something a lookup by type could see changes: objects created, destroyed,
  // re-parented or re-ordered, activated or deactivated, components added or destroyed, scenes
  // replaced. Lookups with the same version see the same objects in the same order.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // Calls fn(GameObject&) for every object of the loaded scenes in hierarchy order: the scenes
  // in load order, then the objects kept across loads.
  template <class Fn>
  void ForEachObject(Fn&& fn, bool includeInactive = false) {
    for (Scene* scene : LoadedScenes())
      for (Transform* root : scene->RootList()) VisitTree(*root, fn, includeInactive);
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    for (Scene* scene : LoadedScenes())
      for (Transform* root : scene->RootList())
        if ((found = root->gameObject().GetComponentInChildren<T>(includeInactive))) return found;
    return nullptr;
  }
  // Every component of type T in hierarchy order (inactive subtrees skipped unless asked).
  // Answers are remembered until the hierarchy changes (see hierarchyVersion): in an unchanged
  // scene a call costs a copy of its list. After a change, the first lookup of the frame walks
  // the loaded scenes once into a flat list of components, which every type then filters.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    TypeLookup& lookup = LookupFor(typeid(T), includeInactive);
    if (lookup.version != hierarchyVersion_) {
      lookup.found.clear();
      for (const ListedComponent& entry : ComponentsInOrder(includeInactive))
        if (T* match = ComponentCast<T>(entry.component, *entry.type)) lookup.found.push_back(match);
      lookup.version = hierarchyVersion_;
    }
    std::vector<T*> found;
    found.reserve(lookup.found.size());
    for (void* match : lookup.found) found.push_back(static_cast<T*>(match));
    return found;
  }

  // --- Scenes ------------------------------------------------------------------------------
  Scene& activeScene() const { return *activeScene_; }
  Scene& persistentScene() { return *persistent_; }
  // The loaded scenes, then the scene of objects kept across loads.
  std::vector<Scene*> LoadedScenes() const;
  // Destroys every object of the loaded scenes (not the kept ones) at once and makes a new,
  // empty active scene. Used by scene loading.
  Scene& ReplaceScenes(std::string name, int buildIndex);

  // --- Systems -----------------------------------------------------------------------------
  template <class T>
  T& System() {
    const std::size_t number = SystemTypeNumber<T>();
    if (WorldSystem* known = KnownSystem(number)) return static_cast<T&>(*known);
    WorldSystem* found = SystemOfType(typeid(T));
    if (!found) {
      auto system = std::make_unique<T>();
      found = system.get();
      found->owner_ = this;
      systems_.push_back({&typeid(T), T::kPhase, std::move(system)});
    }
    RememberSystem(number, *found);
    return static_cast<T&>(*found);
  }
  template <class T>
  T* FindSystem() {
    const std::size_t number = SystemTypeNumber<T>();
    if (WorldSystem* known = KnownSystem(number)) return static_cast<T*>(known);
    WorldSystem* found = SystemOfType(typeid(T));
    if (found) RememberSystem(number, *found);
    return static_cast<T*>(found);
  }

  // --- Attachments -------------------------------------------------------------------------
  template <class T>
  T& Attachment() {
    for (auto& entry : attachments_)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T&>(*entry.attachment);
    auto attachment = std::make_unique<T>();
    T& ref = *attachment;
    attachments_.push_back({std::type_index(typeid(T)), std::move(attachment)});
    return ref;
  }

  // --- Application events (sent to every live component) ----------------------------------
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class InstantiateAccess;

  struct AttachmentEntry {
    std::type_index type;
    std::unique_ptr<WorldAttachment> attachment;
  };

  struct SystemEntry {
    const std::type_info* type;
    FramePhase phase;
    std::unique_ptr<WorldSystem> system;
  };

  // The last answer of FindObjectsOfType for one type, valid while `version` is current.
  struct TypeLookup {
    const std::type_info* type = nullptr;
    bool includeInactive = false;
    uint64_t version = 0;
    std::vector<void*> found;
  };
  TypeLookup& LookupFor(const std::type_info& type, bool includeInactive);

  // The components of the loaded scenes in the order GetComponentsInChildren visits them
  // (those being destroyed left out), each with its concrete type; rebuilt at most once per
  // hierarchy version.
  struct ListedComponent {
    const std::type_info* type;
    Component* component;
  };
  struct ComponentListing {
    uint64_t version = 0;
    std::vector<ListedComponent> entries;
  };
  const std::vector<ListedComponent>& ComponentsInOrder(bool includeInactive);
  static void ListTree(Transform& node, bool includeInactive, std::vector<ListedComponent>& out);

  template <class Fn>
  static void VisitTree(Transform& node, Fn& fn, bool includeInactive) {
    GameObject& object = node.gameObject();
    if (!includeInactive && !object.activeInHierarchy()) return;
    fn(object);
    for (size_t i = 0; i < node.children().size(); ++i) VisitTree(*node.children()[i], fn, includeInactive);
  }

  // Lifecycle hooks run inside a HookScope: a Destroy asked for outside a frame then waits until
  // the outermost hook has returned, so no hook's caller is left holding a freed object.
  class HookScope {
   public:
    explicit HookScope(World& world) : world_(world) { ++world_.hookDepth_; }
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

   private:
    World& world_;
  };

  bool HasPendingDestruction() const { return !doomed_.empty() || !pendingComponents_.empty(); }
  // Lifecycle bookkeeping used by GameObject and Component.
  void RegisterComponent(Component& component);
  void UnregisterComponent(Component& component);
  // How many components of a tree will wait for their Start, and register with each system.
  struct RoomCount {
    size_t waitingForStart = 0;
    std::vector<std::pair<WorldSystem*, int>> bySystem;
  };
  static void CountRegistrations(const GameObject& object, RoomCount& count);
  void RefreshEnabled(Component& component);
  void QueueStart(Component& component);
  void Awaken(Component& component);
  void OnObjectDeactivated(GameObject& object);

  void NoteHierarchyChange() { ++hierarchyVersion_; }

  void AdvanceClocks(float realDeltaSeconds);
  void RunStarts();
  void RunUpdates(std::vector<Component*>& list, bool late);
  void StepSystems(FramePhase phase);
  void DestroyPending();
  void MarkForDestruction(GameObject& object);
  void RunDestroyHooks(GameObject& object);
  void FreeObject(GameObject* object);
  void CompactLists();

  static World* current_;

  TimeState time_;
  RandomSource random_;
  InputQueue inputQueue_;
  InputState input_;
  ScreenState screen_;
  ThreadPool threads_;
  RoutineScheduler routines_;
  SceneManager scenes_;

  std::vector<std::unique_ptr<Scene>> scenes_loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;

  std::vector<GameObject*> objects_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> starters_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<GameObject*> doomed_;
  std::vector<SiblingList*> siblingLists_;
  bool listsDirty_ = false;
  uint64_t hierarchyVersion_ = 1;  // lookups start at 0: never current
  std::vector<TypeLookup> lookups_;
  ComponentListing listings_[2];  // active objects only; all objects

  // Components look their system up whenever they are enabled, thousands of times in a frame
  // when a big gate fills the crowd: each system type gets a number on first use, and the
  // world keeps its systems in a table by that number. A type seen under a second number (one
  // type with two type_info objects, across shared libraries) finds its system by type once and
  // remembers it under that number too.
  static std::size_t NextSystemTypeNumber();
  template <class T>
  static std::size_t SystemTypeNumber() {
    static const std::size_t number = NextSystemTypeNumber();
    return number;
  }
  WorldSystem* KnownSystem(std::size_t number) const {
    return number < systemsByNumber_.size() ? systemsByNumber_[number] : nullptr;
  }
  void RememberSystem(std::size_t number, WorldSystem& system);

  // The type's address answers without comparing names, which is needed only where one type
  // has two type_info objects.
  WorldSystem* SystemOfType(const std::type_info& type) const {
    for (const SystemEntry& entry : systems_)
      if (entry.type == &type) return entry.system.get();
    for (const SystemEntry& entry : systems_)
      if (*entry.type == type) return entry.system.get();
    return nullptr;
  }

  std::vector<SystemEntry> systems_;
  std::vector<WorldSystem*> systemsByNumber_;
  std::vector<AttachmentEntry> attachments_;
  float fixedStep_ = 0.0f;
  bool inFrame_ = false;
  double startWallSeconds_ = 0.0;
  bool tearingDown_ = false;
  bool destroyingNow_ = false;
  int hookDepth_ = 0;
  World* previous_ = nullptr;
};

}  // namespace engine
