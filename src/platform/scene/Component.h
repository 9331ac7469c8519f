#pragma once
// Base of every behaviour attached to a game object, with the engine's hooks. Hook order for a
// component: Awake (when created on an active object, or at its object's first activation),
// OnEnable, Start (at the beginning of the first frame after it was enabled, before its first
// Update), Update, LateUpdate every frame while enabled and active, OnDisable, OnDestroy.
//
// A component type declares itself with ENGINE_COMPONENT(Type) in its class body: that gives it
// a name, lets Instantiate copy it (from the field list of ComponentFields.h, or through its copy
// constructor when it has none) and tells the frame loop which per-frame hooks it overrides, so
// components without Update cost nothing per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/ComponentFields.h"
#include "platform/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class WorldSystem;

// Maps originals to copies during Instantiate, so references inside a copied tree can be moved
// onto the copies. References that leave the copied tree keep pointing at the original target.
// The copy's life block travels with it, so a reference is moved without T being complete
// (field lists are expanded in headers, where referenced types may be only declared).
class CloneMap {
 public:
  template <class T>
  void Add(const T* original, T* copy) {
    entries_.push_back({original, {copy, copy->Life()}});
    sorted_ = false;
  }
  void Reserve(size_t entries) { entries_.reserve(entries); }
  void* Find(const void* original) const {
    const Copy* found = Lookup(original);
    return found ? found->copy : nullptr;
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* target = ref.get())
      if (const Copy* found = Lookup(static_cast<const void*>(target)))
        ref.Rebind(static_cast<T*>(found->copy), found->life);
  }
  template <class T>
  void Remap(T*& pointer) const {
    if (pointer)
      if (void* copy = Find(pointer)) pointer = static_cast<T*>(copy);
  }

 private:
  struct Copy {
    void* copy;
    LifeBlock* life;
  };
  struct Entry {
    const void* original;
    Copy copy;
  };
  // A flat list, sorted by address on the first lookup: a tree is copied whole before any
  // reference is moved, and most copied trees are a handful of objects.
  const Copy* Lookup(const void* original) const;
  mutable std::vector<Entry> entries_;
  mutable bool sorted_ = true;
};

enum HookBits : uint8_t {
  kHookUpdate = 1 << 0,
  kHookLateUpdate = 1 << 1,
  kHookStart = 1 << 2,
  // A component with none of these has nothing to wait for: it counts as started once enabled.
  kHooksAfterEnable = kHookUpdate | kHookLateUpdate | kHookStart,
};

class Component : public Object {
 public:
  Component() = default;
  // Copies keep the designer's fields (enabled flag included) but none of the engine's state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether Start has been called (for a type without Start, Update and LateUpdate: whether it
  // has been enabled).
  bool started() const { return started_; }

  virtual const char* TypeName() const { return "Component"; }
  // A new copy of this component's fields, or nullptr when the type cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on a copy after the whole tree was copied; moves references into the copied tree.
  virtual void RemapReferences(const CloneMap&) {}
  // The hooks (HookBits) the type overrides; ENGINE_COMPONENT fills it in. A type without it is
  // taken to have a Start.
  virtual uint8_t HookMask() const { return kHookStart; }
  // The system this component registers with while it is enabled (nullptr: none); it is asked
  // to make room when many copies are about to be enabled (World::MakeRoomForCopies).
  virtual WorldSystem* RegistersWith() const { return nullptr; }

  // --- Timed routines and delayed calls (they end when this component is destroyed; routines
  // also end when its object is deactivated, delayed calls do not) -------------------------
  // Runs the routine at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  // Calls `call` after `delaySeconds` of game time, under `name` (replacing nothing: several
  // calls may wait under one name, as several timed calls may).
  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  // As Invoke, then again every `repeatSeconds`.
  void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // --- Hooks ---------------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts: `other` is the collider that started or stopped touching this object's.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // An event placed on an animation state of this object's animator.
  virtual void OnAnimationEvent(std::string_view /*name*/) {}

 protected:
  // Clone and RemapReferences of ENGINE_COMPONENT: from T's field list when it declares one
  // (the copy also keeps the enabled flag), else T's copy constructor and nothing to remap.
  template <class T>
  static std::unique_ptr<Component> CloneOf(const T& original) {
    static_assert(detail::OwnsFields<T>() || !detail::HasFields<T>,
                  "this component inherits a field list: declare its own Fields (the base's first)");
    if constexpr (detail::OwnsFields<T>()) {
      auto copy = std::make_unique<T>();
      copy->enabled_ = original.enabled_;
      detail::CopyFieldsVisitor<T> visitor{original, *copy};
      const_cast<T&>(original).Fields(visitor);  // the visitor only reads the original
      return copy;
    } else {
      return std::make_unique<T>(original);
    }
  }
  template <class T>
  static void RemapOf(T& copy, const CloneMap& map) {
    if constexpr (detail::OwnsFields<T>()) {
      detail::RemapFieldsVisitor<CloneMap> visitor{map};
      copy.Fields(visitor);
    }
  }

 private:
  friend class GameObject;
  friend class World;
  friend class InstantiateAccess;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool hookEnabled_ = false;  // OnEnable was the last of OnEnable/OnDisable to run
  bool destroying_ = false;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  int startSlot_ = -1;
};

namespace detail {
template <class T>
constexpr uint8_t HookMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) mask |= kHookStart;
  return mask;
}
}  // namespace detail

}  // namespace engine

// Declares a concrete component type: its name, how it copies, and which per-frame hooks it uses.
#define ENGINE_COMPONENT(Type)                                                                      \
 public:                                                                                            \
  const char* TypeName() const override { return #Type; }                                           \
  std::unique_ptr<::engine::Component> Clone() const override { return CloneOf<Type>(*this); }       \
  void RemapReferences(const ::engine::CloneMap& map) override { RemapOf<Type>(*this, map); }      \
  uint8_t HookMask() const override { return ::engine::detail::HookMaskOf<Type>(); }                \
                                                                                                    \
 private:

// As ENGINE_COMPONENT, for a type whose copies are not meaningful (Instantiate skips it with an
// error line).
#define ENGINE_COMPONENT_NOCOPY(Type)                                                               \
 public:                                                                                            \
  const char* TypeName() const override { return #Type; }                                           \
  uint8_t HookMask() const override { return ::engine::detail::HookMaskOf<Type>(); }                \
                                                                                                    \
 private:
