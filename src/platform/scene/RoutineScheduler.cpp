/*
 * Drives coroutines and delayed calls by polling: each Step tests what every live entry waits for,
 * and resumes or calls those that are ready. Start runs a routine up to its first wait, then
 * leaves it in the list for Step to advance. Ending, stopping and losing the owner only mark an
 * entry dead; Compact, at the end of Step, frees the coroutine frames and removes the entries.
 * Because entries are not removed in between, indices stay valid while user code starts or stops
 * others.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {
namespace detail {
double GameTimeNow() { return World::Current().time().time; }
double RealTimeNow() { return World::Current().time().unscaledTime; }
int64_t FrameNow() { return World::Current().time().frameCount; }
}  // namespace detail

namespace {
// Returns the nested routine this one is waiting for, or an empty handle if it waits for something
// else.
Routine::Handle ChildOf(Routine::Handle handle) {
  const WaitRequest& wait = handle.promise().wait;
  if (wait.kind != WaitRequest::Kind::Child || !wait.child) return {};
  return Routine::Handle::from_address(wait.child.address());
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (RoutineEntry& entry : routines_) DestroyChain(entry.handle);
}

// Frees a routine together with the nested ones it waits for, outermost first. The child must be
// read before destroy, because the wait that names it lives in the promise inside the frame being
// freed.
void RoutineScheduler::DestroyChain(Routine::Handle handle) {
  while (handle) {
    Routine::Handle child = ChildOf(handle);
    handle.destroy();
    handle = child;
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Debug::LogError(std::string("Coroutine couldn't be started because the game object '") +
                    owner.gameObject().name() + "' is inactive");
    return {};
  }
  // The id, not the position or address, identifies an entry from here on.
  const uint64_t id = nextId_++;
  routines_.push_back({id, &owner, Ref<Component>(&owner), routine.Release(), false});
  // Run at once up to the first wait. The vector may grow while it runs, so look the entry up again.
  Routine::Handle handle = routines_.back().handle;
  // An empty wait counts as over, so Advance resumes the routine at once.
  handle.promise().wait = {};
  if (!Advance(handle)) {
    for (RoutineEntry& entry : routines_)
      if (entry.id == id) { entry.dead = true; anyDead_ = true; }
  }
  // The handle is returned even if the routine has already ended; IsRunning is then false for it.
  return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (RoutineEntry& entry : routines_)
    if (entry.id == handle.id) { entry.dead = true; anyDead_ = true; }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (RoutineEntry& entry : routines_)
    if (entry.owner == &owner) { entry.dead = true; anyDead_ = true; }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const RoutineEntry& e) { return e.id == handle.id && !e.dead; });
}

void RoutineScheduler::Invoke(Component& owner, std::string name, double delay, double repeat,
                              std::function<void()> call) {
  // A negative delay counts as 0. A repeat of 0 or less means a single call, as Step marks the
  // entry dead when it falls due.
  calls_.push_back({&owner, Ref<Component>(&owner), std::move(name), detail::GameTimeNow() + std::max(delay, 0.0),
                    repeat, std::move(call), false});
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (DelayedCall& call : calls_)
    if (call.owner == &owner && (name.empty() || call.name == name)) { call.dead = true; anyDead_ = true; }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.dead && c.owner == &owner && (name.empty() || c.name == name);
  });
}

bool RoutineScheduler::WaitIsOver(const WaitRequest& wait) {
  switch (wait.kind) {
    case WaitRequest::Kind::None: return true;
    // Strictly later: a wait with frame 100 is over from frame 101 on.
    case WaitRequest::Kind::Frames: return detail::FrameNow() > wait.frame;
    // The small tolerance absorbs rounding in summed time: ten steps of 0.1 add up to slightly
    // less than 1.0, and would otherwise miss a wait until 1.0 by a frame.
    case WaitRequest::Kind::GameTime: return detail::GameTimeNow() >= wait.until - 1e-9;
    case WaitRequest::Kind::RealTime: return detail::RealTimeNow() >= wait.until - 1e-9;
    // An empty condition counts as not met.
    case WaitRequest::Kind::Condition: return wait.condition && wait.condition();
    case WaitRequest::Kind::Child: return false;
  }
  return true;
}

// Works from the innermost child outwards. While a child still runs, its parent stays suspended;
// once it ends, its frame is freed and the parent resumes in the same call. If the parent then
// waits for another child, the loop goes round to start that one too, so a chain of children that
// end without waiting finishes within one frame.
bool RoutineScheduler::Advance(Routine::Handle handle) {
  while (true) {
    if (Routine::Handle child = ChildOf(handle)) {
      const bool childRunning = Advance(child);
      if (childRunning) return true;
      child.destroy();
      handle.promise().wait = {};
    } else if (!WaitIsOver(handle.promise().wait)) {
      return true;
    }
    handle.promise().wait = {};
    handle.resume();
    if (handle.done()) return false;
    // A fresh child starts at once; any other wait is checked again next frame.
    if (handle.promise().wait.kind != WaitRequest::Kind::Child) return true;
    Routine::Handle child = ChildOf(handle);
    child.promise().wait = {};
  }
}

void RoutineScheduler::Step() {
  // Routines started during this loop have already run to their first wait, so they are left for
  // the next Step. Entries are reached by index because an append may move the vector's storage.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].dead) continue;
    if (!routines_[i].ownerRef) { routines_[i].dead = true; anyDead_ = true; continue; }
    const Routine::Handle handle = routines_[i].handle;
    const uint64_t id = routines_[i].id;
    if (!Advance(handle)) {
      // Index i is still this routine: entries are only appended or removed in Compact.
      if (routines_[i].id == id) { routines_[i].dead = true; anyDead_ = true; }
    }
  }

  const double now = detail::GameTimeNow();
  // Counted after the routines have run, so a call they schedule with no delay is still made in
  // this Step; one scheduled by a delayed call waits for the next.
  const size_t callCount = calls_.size();
  for (size_t i = 0; i < callCount; ++i) {
    if (calls_[i].dead) continue;
    if (!calls_[i].ownerRef) { calls_[i].dead = true; anyDead_ = true; continue; }
    if (now < calls_[i].due - 1e-9) continue;
    // Counting from the due time rather than from now avoids drift: due at 1.0 with repeat 0.5 and
    // run at 1.2, the next is due at 1.5, not 1.7. After a long frame, missed calls are made up
    // one per Step.
    if (calls_[i].repeat > 0.0) calls_[i].due += calls_[i].repeat;
    else { calls_[i].dead = true; anyDead_ = true; }
    std::function<void()> call = calls_[i].call;  // the list may grow during the call
    call();
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!anyDead_) return;
  anyDead_ = false;
  // Frames are freed before the entries go, as the entry holds the only handle by which the
  // scheduler can reach them.
  for (RoutineEntry& entry : routines_)
    if (entry.dead) DestroyChain(entry.handle);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead; }),
                  routines_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.dead; }),
               calls_.end());
}

}  // namespace engine
