/*
 * Owns the game objects, scenes and systems, and drives them frame by frame. Step advances the
 * clocks, runs pending starts, then updates, routines, systems by phase and late updates, and ends
 * by destroying what was doomed and closing gaps in the lists. Components remember their slots in
 * those lists, so leaving one only nulls an entry while loops may be running. Destruction is
 * queued during frames and hooks, then carried out in batches by DestroyPending. Cached component
 * listings are tied to hierarchyVersion_, so changes to the tree must be announced with
 * NoteHierarchyChange.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/RoomAhead.h"

namespace engine {

World* World::current_ = nullptr;

namespace {
}  // namespace

double WallSeconds() {
  using namespace std::chrono;
  // Counts from an arbitrary start that clock adjustments do not move, so only differences between
  // two readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Closes the gaps in place and keeps the order; out never overtakes the read position. slotOf
// returns a reference to the component's slot field for this list, so the new index is stored as
// the entry moves.
template <class T>
void CompactSlots(std::vector<Component*>& list, T slotOf) {
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    slotOf(*c) = static_cast<int>(out);
    list[out++] = c;
  }
  list.resize(out);
}
}  // namespace

World::World() : scenes_(*this) {
  // The world that was current is remembered, so a world created inside another's lifetime can
  // hand back to it when destroyed.
  previous_ = current_;
  current_ = this;
  startWallSeconds_ = WallSeconds();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  scenes_loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
  activeScene_ = scenes_loaded_.back().get();
  updaters_.reserve(1024);
  lateUpdaters_.reserve(256);
  starters_.reserve(256);
}

World::~World() {
  tearingDown_ = true;
  inFrame_ = true;  // teardown destroys in batches, like a frame end
  // Destroy only queues here because inFrame_ is set, so the root lists do not change while they
  // are walked. LoadedScenes includes the persistent scene, so its objects go too.
  for (Scene* scene : LoadedScenes())
    for (Transform* root : scene->RootList()) Destroy(&root->gameObject());
  DestroyPending();
  // Systems outlive the objects, whose destroy hooks have run by now, and current_ still names
  // this world until the very end.
  systemsByNumber_.clear();
  systems_.clear();
  attachments_.clear();
  if (current_ == this) current_ = previous_;
}

std::size_t World::NextSystemTypeNumber() {
  // One counter for the whole process, so a number means the same in each world's
  // systemsByNumber_.
  static std::atomic<std::size_t> next{0};
  return next++;
}

void World::RememberSystem(std::size_t number, WorldSystem& system) {
  // Numbers may arrive out of order; skipped ones stay null. Storing number 5 in a table of 2
  // grows it to 6 and leaves 2 to 4 empty.
  if (number >= systemsByNumber_.size()) systemsByNumber_.resize(number + 1, nullptr);
  systemsByNumber_[number] = &system;
}

// Logs and aborts when there is no world; code that may run without one asks CurrentOrNull.
World& World::Current() {
  if (!current_) {
    Debug::LogError("No world exists; create an engine::World first");
    std::abort();
  }
  return *current_;
}

World* World::CurrentOrNull() { return current_; }

// --- The frame -------------------------------------------------------------------------------

void World::AdvanceClocks(float realDeltaSeconds) {
  float delta = fixedStep_ > 0.0f ? fixedStep_ : realDeltaSeconds;
  // A bad delta counts as a frame of zero length, so the running times stay finite and never go
  // back.
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  time_.unscaledDeltaTime = delta;
  time_.unscaledTime += delta;
  // The cap applies before the scale, and to scaled time only. With a cap of 0.1 and a scale of 2,
  // a 0.5 second hitch gives a deltaTime of 0.2 while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(delta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
}

void World::Step(float realDeltaSeconds) {
  inFrame_ = true;
  AdvanceClocks(realDeltaSeconds);
  input_.BeginFrame(inputQueue_, glm::vec2(screen_.width, screen_.height));
  // Starts come before updates, so a component started here gets its first Update in the same
  // frame.
  RunStarts();
  RunUpdates(updaters_, false);
  routines_.Step();
  StepSystems(FramePhase::Tweens);
  StepSystems(FramePhase::Animation);
  StepSystems(FramePhase::Navigation);
  StepSystems(FramePhase::Contacts);
  RunUpdates(lateUpdaters_, true);
  StepSystems(FramePhase::Audio);
  StepSystems(FramePhase::Render);
  DestroyPending();
  scenes_.Tick();
  // Takes what is still queued after the scene tick, so it does not linger into the next frame.
  DestroyPending();
  // Last, because renumbering slots while one of the passes above is walking a list would make it
  // skip entries.
  CompactLists();
  inFrame_ = false;
}

void World::RunStarts() {
  // The count is fixed up front, so components queued by a Start wait for the next frame. Access
  // is by index because such additions can reallocate the vector.
  const size_t count = starters_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = starters_[i];
    if (!c || c->started_ || !c->hookEnabled_) continue;
    c->started_ = true;
    c->Start();
  }
  // Keep the ones still waiting to be enabled, and those added during this pass.
  size_t out = 0;
  for (Component* c : starters_) {
    if (!c) continue;
    if (c->started_) {
      // A slot of -1 tells UnregisterComponent that there is no entry to null. For example,
      // started A, a null, disabled B and new C become B in slot 0 and C in slot 1.
      c->startSlot_ = -1;
      continue;
    }
    c->startSlot_ = static_cast<int>(out);
    starters_[out++] = c;
  }
  starters_.resize(out);
}

// Runs over the entries present at the beginning; later registrations are appended past count.
// Disabled or unstarted components keep their place and are tested again next frame.
void World::RunUpdates(std::vector<Component*>& list, bool late) {
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->hookEnabled_) continue;
    if (late) c->LateUpdate();
    else c->Update();
  }
}

void World::StepSystems(FramePhase phase) {
  // The size is read again each time, so a system added by another's Step is also considered.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == phase) systems_[i].system->Step();
}

// --- Objects ---------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : activeScene_;
  auto* object = new GameObject(*this, std::move(name), scene);
  // The object's index in objects_, which lets FreeObject remove it without a search.
  object->worldSlot_ = static_cast<int>(objects_.size());
  objects_.push_back(object);
  object->transform_.AttachTo(parent, -1);
  object->activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy();
  NoteHierarchyChange();
  return object;
}

// Reserves list space for several copies at once by counting the original's tree: 3 components
// with hooks after enabling and 10 copies make room for 30 starters.
void World::MakeRoomForCopies(const GameObject& original, int copies) {
  if (copies <= 0) return;
  RoomCount count;
  CountRegistrations(original, count);
  for (const auto& [system, entries] : count.bySystem) system->MakeRoomFor(entries * copies);
  MakeRoom(starters_, count.waitingForStart * static_cast<size_t>(copies));
}

// Adds the whole subtree's registrations to count, inactive objects included.
void World::CountRegistrations(const GameObject& object, RoomCount& count) {
  for (const auto& component : object.components_) {
    if (component->HookMask() & kHooksAfterEnable) ++count.waitingForStart;
    WorldSystem* system = component->RegistersWith();
    if (!system) continue;
    auto known = std::find_if(count.bySystem.begin(), count.bySystem.end(),
                              [system](const auto& entry) { return entry.first == system; });
    if (known == count.bySystem.end()) count.bySystem.emplace_back(system, 1);
    else ++known->second;
  }
  for (Transform* child : object.transform_.children()) CountRegistrations(child->gameObject(), count);
}

// Enters the component only in the lists its hook mask asks for. It does not join starters_ here;
// QueueStart does that when it is first enabled.
void World::RegisterComponent(Component& component) {
  const uint8_t hooks = component.HookMask();
  if (hooks & kHookUpdate) {
    component.updateSlot_ = static_cast<int>(updaters_.size());
    updaters_.push_back(&component);
  }
  if (hooks & kHookLateUpdate) {
    component.lateUpdateSlot_ = static_cast<int>(lateUpdaters_.size());
    lateUpdaters_.push_back(&component);
  }
}

void World::UnregisterComponent(Component& component) {
  // Nulled, not erased, so the other components' slots stay valid and a pass in progress keeps its
  // position. CompactLists removes the gaps later.
  if (component.updateSlot_ >= 0) updaters_[component.updateSlot_] = nullptr;
  if (component.lateUpdateSlot_ >= 0) lateUpdaters_[component.lateUpdateSlot_] = nullptr;
  if (component.startSlot_ >= 0) starters_[component.startSlot_] = nullptr;
  component.updateSlot_ = component.lateUpdateSlot_ = component.startSlot_ = -1;
  listsDirty_ = true;
}

void World::Awaken(Component& component) {
  if (component.awoken_) return;
  // Set before the call, so a refresh triggered from within Awake does not awaken it again.
  component.awoken_ = true;
  component.Awake();
}

// Brings hookEnabled_ into line with the enabled flag, the object's active state and pending
// destruction, and calls OnEnable or OnDisable only when the result changes. Repeated calls are
// therefore harmless.
void World::RefreshEnabled(Component& component) {
  GameObject& object = *component.gameObject_;
  if (object.activeInHierarchy_ && !component.awoken_ && !component.destroying_) Awaken(component);
  // Worked out after Awaken, so an Awake that disables its own component prevents the OnEnable.
  const bool desired = component.enabled_ && object.activeInHierarchy_ && !component.destroying_ && component.awoken_;
  if (desired == component.hookEnabled_) return;
  // Stored before the hooks, so a nested refresh compares against the new state.
  component.hookEnabled_ = desired;
  if (desired) {
    if (!component.started_ && component.startSlot_ < 0) QueueStart(component);
    component.OnEnable();
  } else {
    component.OnDisable();
  }
}

// A component waits for its Start in starters_; one with no hook after OnEnable has nothing to
// wait for (so enabling many such components at once costs no list and no pass next frame).
void World::QueueStart(Component& component) {
  if (!(component.HookMask() & kHooksAfterEnable)) {
    component.started_ = true;
    return;
  }
  component.startSlot_ = static_cast<int>(starters_.size());
  starters_.push_back(&component);
}

void World::OnObjectDeactivated(GameObject& object) {
  if (routines_.routineCount() == 0) return;
  for (const auto& component : object.components_) routines_.StopAll(*component);
}

World::HookScope::~HookScope() {
  // Only the outermost scope flushes, and only outside a frame; within one, Step does it.
  if (--world_.hookDepth_ == 0 && !world_.inFrame_ && world_.HasPendingDestruction()) world_.DestroyPending();
}

void World::Destroy(GameObject* object) {
  // The flag makes a second request for the same object do nothing, so it is queued once.
  if (!object || object->destroying_) return;
  object->destroying_ = true;
  doomed_.push_back(object);
  if (!inFrame_ && hookDepth_ == 0) DestroyPending();
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  // Listings leave out components being destroyed, so cached ones are out of date from this
  // moment, before the component is freed.
  NoteHierarchyChange();
  pendingComponents_.push_back(component);
  if (!inFrame_ && hookDepth_ == 0) DestroyPending();
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (object->transform_.parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + object->name() + "' has a parent");
    return;
  }
  if (object->scene_ == persistent_.get()) return;
  // The object must leave its old scene's roots while scene_ still points there; only then can it
  // move and join the persistent roots.
  object->transform_.Detach();
  object->MoveToScene(persistent_.get());
  object->transform_.AttachTo(nullptr, -1);
}

// Runs the hooks for an object, then for its subtree, and frees nothing. Marking a component as
// destroying makes RefreshEnabled call OnDisable if it was enabled, ahead of OnDestroy. A
// component that never awoke gets no OnDestroy.
void World::RunDestroyHooks(GameObject& object) {
  object.destroying_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.destroying_ = true;
    NoteHierarchyChange();  // before the hooks below, which may look things up
    RefreshEnabled(c);
    if (c.awoken_) {
      // An object can be visited twice when both it and its ancestor are in the batch.
      c.awoken_ = false;  // OnDestroy runs once
      c.OnDestroy();
    }
  }
  for (size_t i = 0; i < object.transform_.children().size(); ++i)
    RunDestroyHooks(object.transform_.children()[i]->gameObject());
}

// Frees the subtree from the leaves up. The caller must already have taken the top object out of
// its sibling list, as nothing here does.
void World::FreeObject(GameObject* object) {
  NoteHierarchyChange();
  for (Transform* child : object->transform_.children()) FreeObject(&child->gameObject());
  for (const auto& component : object->components_) UnregisterComponent(*component);
  GameObject* last = objects_.back();
  // Fills the gap with the last object instead of shifting: freeing slot 1 of 5 moves the object
  // from slot 4 to slot 1. The order of objects_ is therefore not creation order.
  last->worldSlot_ = object->worldSlot_;
  objects_[object->worldSlot_] = last;
  objects_.pop_back();
  delete object;
}

void World::DestroyPending() {
  if (destroyingNow_) return;  // a hook destroyed something: the loop below picks it up
  destroyingNow_ = true;
  std::vector<GameObject*> batch;
  std::vector<Component*> components;
  while (!doomed_.empty() || !pendingComponents_.empty()) {
    // Swapping leaves the member empty, so hooks can queue more without disturbing the loop over
    // this round.
    components.swap(pendingComponents_);
    for (Component* c : components) {
      if (c->gameObject_->destroying_) continue;  // goes with its object
      c->destroying_ = true;
      RefreshEnabled(*c);
      if (c->awoken_) c->OnDestroy();
      // The lists hold plain pointers, so their entries must be cleared before the erase below
      // releases the component.
      UnregisterComponent(*c);
      auto& list = c->gameObject_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
      NoteHierarchyChange();
    }
    components.clear();

    batch.swap(doomed_);
    // All hooks of the batch run before any of its objects is freed, so a hook can still read
    // another object in it.
    for (GameObject* object : batch) RunDestroyHooks(*object);
    // Free only the tops of the batch: descendants go with them.
    for (GameObject* object : batch) object->destroying_ = true;
    auto hasDoomedAncestor = [](GameObject* object) {
      for (Transform* t = object->transform_.parent(); t; t = t->parent())
        if (t->gameObject().destroying_) return true;
      return false;
    };
    batch.erase(std::remove_if(batch.begin(), batch.end(), hasDoomedAncestor), batch.end());
    // One pass per sibling list instead of one erase per object.
    siblingLists_.clear();
    for (GameObject* object : batch)
      siblingLists_.push_back(object->transform_.parent() ? &object->transform_.parent()->children_
                                                          : &object->scene_->Roots());
    // unique drops only neighbouring duplicates, hence the sort. A hundred doomed children of one
    // parent leave one list and cost one pass.
    std::sort(siblingLists_.begin(), siblingLists_.end());
    siblingLists_.erase(std::unique(siblingLists_.begin(), siblingLists_.end()), siblingLists_.end());
    for (SiblingList* siblings : siblingLists_)
      siblings->RemoveIf([](Transform& t) { return t.gameObject().destroying_; });
    NoteHierarchyChange();
    // Comes after the lists are cleaned, since the predicate above reads each transform's game
    // object.
    for (GameObject* object : batch) FreeObject(object);
    batch.clear();
  }
  destroyingNow_ = false;
}

void World::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  CompactSlots(updaters_, [](Component& c) -> int& { return c.updateSlot_; });
  CompactSlots(lateUpdaters_, [](Component& c) -> int& { return c.lateUpdateSlot_; });
  CompactSlots(starters_, [](Component& c) -> int& { return c.startSlot_; });
}

// Finds the entry for this type and includeInactive, or adds an empty one on first use.
World::TypeLookup& World::LookupFor(const std::type_info& type, bool includeInactive) {
  for (TypeLookup& lookup : lookups_)
    if (lookup.type == &type && lookup.includeInactive == includeInactive) return lookup;
  lookups_.push_back({&type, includeInactive, 0, {}});
  return lookups_.back();
}

// Returns a cached list, rebuilt only if hierarchyVersion_ has moved since. Active-only and
// complete listings are kept apart, so alternating between them does not force rebuilds.
const std::vector<World::ListedComponent>& World::ComponentsInOrder(bool includeInactive) {
  ComponentListing& listing = listings_[includeInactive ? 1 : 0];
  if (listing.version != hierarchyVersion_) {
    listing.entries.clear();
    for (Scene* scene : LoadedScenes())
      for (Transform* root : scene->RootList()) ListTree(*root, includeInactive, listing.entries);
    listing.version = hierarchyVersion_;
  }
  return listing.entries;
}

// Depth first: an object's components, then each child in sibling order. An inactive object ends
// its branch in the active-only listing.
void World::ListTree(Transform& node, bool includeInactive, std::vector<ListedComponent>& out) {
  const GameObject& object = node.gameObject();
  if (!includeInactive && !object.activeInHierarchy_) return;
  for (const auto& component : object.components_)
    if (!component->destroying_) out.push_back({&typeid(*component), component.get()});
  for (Transform* child : node.children()) ListTree(*child, includeInactive, out);
}

// --- Scenes ----------------------------------------------------------------------------------

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& scene : scenes_loaded_) scenes.push_back(scene.get());
  // The persistent scene comes last, so its components follow those of the others in listings.
  scenes.push_back(persistent_.get());
  return scenes;
}

Scene& World::ReplaceScenes(std::string name, int buildIndex) {
  const bool wasInFrame = inFrame_;
  // Makes Destroy queue instead of acting at once, which would alter the root lists during the
  // walk. The old value is restored because this may be called inside or outside a frame.
  inFrame_ = true;
  for (const auto& scene : scenes_loaded_)
    for (Transform* root : scene->RootList()) Destroy(&root->gameObject());
  DestroyPending();
  inFrame_ = wasInFrame;
  // Scenes go after their objects, which hold plain pointers to them. The persistent scene is not
  // in this list and survives.
  scenes_loaded_.clear();
  scenes_loaded_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  activeScene_ = scenes_loaded_.back().get();
  NoteHierarchyChange();
  return *activeScene_;
}

// --- Application events ----------------------------------------------------------------------

namespace {
template <class Fn>
void ForEachLiveComponent(std::vector<GameObject*>& objects, Fn fn) {
  // Taken before the walk, so objects a handler appends lie past its end. Both sizes are still
  // checked at each step, as handlers may change the lists.
  const size_t count = objects.size();
  for (size_t i = 0; i < count && i < objects.size(); ++i)
    for (size_t j = 0; j < objects[i]->components().size(); ++j) {
      Component& c = *objects[i]->components()[j];
      if (c.isActiveAndEnabled()) fn(c);
    }
}
}  // namespace

void World::SendApplicationPause(bool paused) {
  ForEachLiveComponent(objects_, [paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
  ForEachLiveComponent(objects_, [focused](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
  ForEachLiveComponent(objects_, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
