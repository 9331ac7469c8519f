/*
 * Resolves originals to their copies during cloning, and forwards a component's coroutines,
 * delayed calls and enabling to its world. The forwarding calls reach the world through the owning
 * game object, so they need one to be attached; without one, SetEnabled just stores the flag.
 */
#include "platform/scene/Component.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

const CloneMap::Copy* CloneMap::Lookup(const void* original) const {
  const auto before = [](const Entry& a, const Entry& b) { return std::less<const void*>()(a.original, b.original); };
  if (!sorted_) {
    std::stable_sort(entries_.begin(), entries_.end(), before);  // stable: the last Add of an original wins
    sorted_ = true;
  }
  // The search stops just past the last entry for this address, so the one before it is the
  // newest. With A added twice and then B at a higher address, it stops at B and the second A is
  // returned.
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), Entry{original, {}}, before);
  if (after == entries_.begin() || std::prev(after)->original != original) return nullptr;
  return &std::prev(after)->copy;
}

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_) return;
  World::HookScope scope(gameObject_->world());
  gameObject_->world().RefreshEnabled(*this);
}

bool Component::isActiveAndEnabled() const { return hookEnabled_; }

RoutineHandle Component::StartCoroutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllCoroutines() { world().routines().StopAll(*this); }

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
  world().routines().Invoke(*this, std::move(name), delaySeconds, 0.0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call) {
  // Zero is the interval Invoke passes for a call that runs once, so it cannot mean a repeat here.
  if (repeatSeconds <= 0.0f) {
    Debug::LogError("InvokeRepeating '" + name + "': the repeat interval must be positive");
    return;
  }
  world().routines().Invoke(*this, std::move(name), delaySeconds, repeatSeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  // The overload below passes an empty name to cancel every call, so an empty one is ignored here.
  if (!name.empty()) world().routines().CancelInvoke(*this, name);
}
void Component::CancelInvoke() { world().routines().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view name) const { return world().routines().IsInvoking(*this, name); }

}  // namespace engine
