#pragma once
// What the main-thread dispatcher offers (see Loom).
#include <chrono>
#include <functional>

#include "services/loom/LoomTask.h"

using LoomAction = std::function<void()>;
using TimeSpan = std::chrono::duration<double>;  // seconds; std::chrono durations convert to it

class ILoom {
 public:
  virtual ~ILoom() = default;
  virtual LoomTask Delay(float seconds) = 0;
  virtual LoomTask Delay(TimeSpan span) = 0;
  virtual void Clear() = 0;
  virtual void RunAsync(LoomAction a) = 0;
  virtual void QueueOnMainThread(LoomAction action) = 0;
  virtual void QueueOnMainThread(LoomAction action, float time) = 0;
  virtual int QueuedItemCount() const = 0;
};
