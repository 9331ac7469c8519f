#pragma once
// The main-thread dispatcher: any thread hands steps to the game's main thread, where every game
// object must be touched. A step queued now runs in the next drain, which happens in the Loom's
// Update once per frame; the Loom survives scene loads.
//
// Also: steps delayed by game time, waits on a condition, and RunAsync, a small capped pool for
// background work.
//
// Threads: QueueOnMainThread, Delay, Until, Clear and QueuedItemCount may be called from any
// thread; each queue has its own lock, and steps always run with no lock held, so a step may
// queue more steps (they run in the next frame). Instance() may be read from any thread once the
// main thread has reached it; only the main thread may create it.
//
// Failures: a step (or condition) that throws is logged as an error line and the rest of its
// batch still runs; a condition that throws is dropped and its task completes with false.
// Background actions never let an exception out (it is logged).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/threads/ThreadPool.h"
#include "services/loom/ILoom.h"
#include "services/loom/LoomQueueItems.h"
#include "services/loom/LoomTask.h"

class Loom final : public engine::Component, public ILoom {
  ENGINE_COMPONENT_NOCOPY(Loom)
 public:
  Loom();
  ~Loom() override;

  // The one dispatcher: the registered one, else the first Loom of the scene, else a new object
  // "Loom" carrying one. Off the main thread it never creates: it answers nullptr (with an error
  // line) until the main thread has reached it once. Cost once set: one atomic read.
  static Loom* Instance();

  int maxThreads = 8;               // cap on background actions running at once
  std::atomic<int> numThreads{0};   // background actions admitted and not yet finished
  bool m_HasLoaded = false;         // first-frame set-up done

  // Queues `action` for the next frame. Safe from any thread. An empty action is refused with an
  // error line.
  void QueueOnMainThread(LoomAction action) override { QueueOnMainThread(std::move(action), 0.0f); }
  // With time != 0: runs at the first frame whose game time is at least `time` seconds later
  // (measured from the next frame when queued off the main thread). With 0: the next frame.
  // A non-finite time is refused with an error line and the step runs next frame.
  void QueueOnMainThread(LoomAction action, float time) override;

  // A task completed (with true) by a step queued with that delay.
  LoomTask Delay(float seconds) override { return Delay(TimeSpan(seconds)); }
  LoomTask Delay(TimeSpan span) override;
  // A task completed (with true) on the first frame `condition` answers true; the condition is
  // evaluated once per frame on the main thread.
  LoomTask Until(std::function<bool()> condition);

  // Admits `a` when fewer than maxThreads background actions are running (otherwise the calling
  // thread sleeps 1 ms at a time until one finishes), then runs it on the Loom's own pool of
  // maxThreads workers (sized at the first call).
  void RunAsync(LoomAction a) override;

  // Steps waiting in the three queues, each counted under its lock.
  int QueuedItemCount() const override;
  // Empties the three queues and logs "<count> actions cleared from loomer.". Dropped tasks
  // complete with false.
  void Clear() override;

  void Start() override { FirstFrameSetUp(); }
  // The drain: queued actions, then due delayed steps, then conditions, each in queue order.
  // Allocates nothing once the scratch lists have grown to the busiest frame.
  void Update() override;
  void OnDestroy() override { Shutdown(); }

 private:
  void FirstFrameSetUp();
  void RunActions();
  void RunDelayed();
  void RunConditional();
  // Empties the three queues; answers how many items they held.
  size_t DropQueues();
  // Stops taking background work, drops the queues and waits for running actions.
  void Shutdown();
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

  static inline std::atomic<Loom*> _instance{nullptr};
  // The thread that made the latest Loom: the main thread, the only one allowed to create one.
  static inline std::atomic<std::thread::id> creatorThread_{};

  std::vector<LoomAction> _actions;
  std::vector<DelayedQueueItem> _delayed;
  std::vector<std::shared_ptr<ConditionalQueueItem>> _conditional;
  std::vector<LoomAction> _currentActions;
  std::vector<DelayedQueueItem> _currentDelayed;
  std::vector<std::shared_ptr<ConditionalQueueItem>> _currentConditional;
  mutable std::mutex actionsLock_;
  mutable std::mutex delayedLock_;
  mutable std::mutex conditionalLock_;

  std::thread::id mainThread_;
  std::mutex poolLock_;
  bool closing_ = false;                        // guarded by poolLock_
  std::unique_ptr<engine::ThreadPool> pool_;    // guarded by poolLock_; last, so joined first
};
