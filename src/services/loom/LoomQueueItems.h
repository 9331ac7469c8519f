#pragma once
// The entries of Loom's delayed and conditional queues.
#include <functional>
#include <memory>

#include "services/loom/ILoom.h"
#include "services/loom/LoomTask.h"

// A step due at a game time. Steps queued off the main thread carry their delay instead
// (`relative`), and the main thread turns it into a due time at its next pass: other threads
// cannot read the game clock.
struct DelayedQueueItem {
  double time = 0.0;  // game time in seconds at which the step is due (or the delay, if relative)
  LoomAction action;
  bool relative = false;
};

// A wait that completes its task with true on the first frame its condition holds.
struct ConditionalQueueItem {
  std::shared_ptr<LoomTaskSource> tcs;
  std::function<bool()> condition;
};
