#pragma once
// Runs the timed routines and delayed calls of one world, once per frame, after Update.
// Stopping is always safe, even from inside the routine being stopped: the routine is marked and
// its coroutine frame is freed once nothing is executing it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  void Invoke(Component& owner, std::string name, double delay, double repeat, std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name);  // empty name: every call
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // Advances every routine whose wait is over and makes every delayed call that is due.
  void Step();
  size_t routineCount() const { return routines_.size(); }

 private:
  struct RoutineEntry {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle handle;
    bool dead;
  };
  struct DelayedCall {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double due;
    double repeat;
    std::function<void()> call;
    bool dead;
  };

  // Resumes the routine (or its innermost child) when its wait is over; false when it ended.
  bool Advance(Routine::Handle handle);
  static bool WaitIsOver(const WaitRequest& wait);
  static void DestroyChain(Routine::Handle handle);
  void Compact();

  std::vector<RoutineEntry> routines_;
  std::vector<DelayedCall> calls_;
  uint64_t nextId_ = 1;
  bool anyDead_ = false;
};

}  // namespace engine
