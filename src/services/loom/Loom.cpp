/*
 * Runs work on the main thread that other code, on any thread, has queued, and runs background
 * work on a small pool. Callers fill three queues (immediate steps, delayed steps, wait
 * conditions), each with its own lock, and Update drains them once a frame. The drains take work
 * out under the lock and run it after release, so a step may queue more. Delay and Until hand back
 * a LoomTask that a later drain completes. Shutdown closes the pool for good, drops the queues,
 * then waits for the workers.
 */
#include "services/loom/Loom.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

// Same tolerance as the routine clock, so a 0.5 s delay at 60 Hz is due after exactly 30 frames.
constexpr double kDueTolerance = 1e-9;

// Keeps an exception from one step inside that step, so the rest of the batch still runs and the
// lines after the call, which clear lists or free a thread slot, are reached.
template <class Fn>
void RunGuarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Loom: ") + what + " failed: " + error.what());
  } catch (...) {
    engine::Debug::LogError(std::string("Loom: ") + what + " failed with an unknown error");
  }
}

}  // namespace

Loom::Loom() : mainThread_(std::this_thread::get_id()) {
  // Instance compares callers with this thread, so another thread gets nullptr rather than a
  // search of the world or a new object.
  creatorThread_.store(mainThread_);
  _actions.reserve(64);
  _currentActions.reserve(64);
  _delayed.reserve(32);
  _currentDelayed.reserve(32);
  _conditional.reserve(16);
  _currentConditional.reserve(16);
}

Loom::~Loom() { Shutdown(); }

Loom* Loom::Instance() {
  if (Loom* loom = _instance.load(std::memory_order_acquire)) return loom;
  const std::thread::id creator = creatorThread_.load();
  if (creator != std::thread::id() && creator != std::this_thread::get_id()) {
    engine::Debug::LogError("Loom: Instance reached off the main thread before the main thread made it");
    return nullptr;
  }
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) {
    engine::Debug::LogError("Loom: Instance reached with no world");
    return nullptr;
  }
  Loom* found = nullptr;
  // An object already being destroyed is passed over, because caching it would leave _instance
  // pointing at something about to go.
  for (Loom* candidate : world->FindObjectsOfType<Loom>())
    if (!candidate->gameObject().isDestroying()) {
      found = candidate;
      break;
    }
  if (!found) found = engine::GameObject::Create("Loom")->AddComponent<Loom>();
  _instance.store(found, std::memory_order_release);
  return found;
}

// --- Queuing -----------------------------------------------------------------------------------

void Loom::QueueOnMainThread(LoomAction action, float time) {
  if (!action) {
    engine::Debug::LogError("Loom: QueueOnMainThread without an action");
    return;
  }
  // NaN never compares as due and positive infinity never arrives, so either would sit in the
  // queue for good.
  if (!std::isfinite(time)) {
    engine::Debug::LogError("Loom: QueueOnMainThread with a delay that is not a number; the step runs next frame");
    time = 0.0f;
  }
  // A negative time also takes the delayed path and is due at the next RunDelayed.
  if (time != 0.0f) {
    DelayedQueueItem item;
    item.action = std::move(action);
    // Only the main thread reads the world clock. Another thread stores the bare delay, and the
    // first drain adds its own time: 2 seconds drained at 10.0 become due at 12.0.
    if (OnMainThread()) {
      item.time = world().time().time + time;
    } else {
      item.time = time;
      item.relative = true;
    }
    std::lock_guard lock(delayedLock_);
    _delayed.push_back(std::move(item));
  } else {
    std::lock_guard lock(actionsLock_);
    _actions.push_back(std::move(action));
  }
}

LoomTask Loom::Delay(TimeSpan span) {
  auto source = std::make_shared<LoomTaskSource>();
  LoomTask task = source->Task();
  // The queued step holds the source, so the task completes with true when the step runs, or is
  // released when the step is dropped.
  QueueOnMainThread([source] { source->SetResult(true); }, static_cast<float>(span.count()));
  return task;
}

// The condition is tested on the main thread once per Update. The task ends with true when it is
// met and with false when it throws.
LoomTask Loom::Until(std::function<bool()> condition) {
  if (!condition) {
    engine::Debug::LogError("Loom: Until without a condition");
    return LoomTask::Completed(false);
  }
  auto item = std::make_shared<ConditionalQueueItem>();
  item->tcs = std::make_shared<LoomTaskSource>();
  item->condition = std::move(condition);
  LoomTask task = item->tcs->Task();
  std::lock_guard lock(conditionalLock_);
  _conditional.push_back(std::move(item));
  return task;
}

// The locks are taken one after another, so with other threads queuing the sum is not a snapshot
// of one moment. Steps already taken out by a running drain are not counted, but unfinished waits
// are.
int Loom::QueuedItemCount() const {
  size_t count = 0;
  {
    std::lock_guard lock(actionsLock_);
    count += _actions.size();
  }
  {
    std::lock_guard lock(delayedLock_);
    count += _delayed.size();
  }
  {
    std::lock_guard lock(conditionalLock_);
    count += _conditional.size();
  }
  return static_cast<int>(count);
}

// Called from inside a step, this does not stop the batch being drained, which has already left
// the queues. Background actions are not touched.
void Loom::Clear() {
  const size_t count = DropQueues();
  engine::Debug::Log(std::to_string(count) + " actions cleared from loomer.");
}

size_t Loom::DropQueues() {
  // Swapped out under the locks, destroyed after them: dropping a step runs the destructors of
  // whatever it captured (completing dropped tasks with false), and those may queue again.
  std::vector<DelayedQueueItem> delayed;
  std::vector<LoomAction> actions;
  std::vector<std::shared_ptr<ConditionalQueueItem>> conditional;
  {
    std::lock_guard lock(delayedLock_);
    delayed.swap(_delayed);
  }
  {
    std::lock_guard lock(actionsLock_);
    actions.swap(_actions);
  }
  {
    std::lock_guard lock(conditionalLock_);
    conditional.swap(_conditional);
  }
  return delayed.size() + actions.size() + conditional.size();
}

// --- Background work ---------------------------------------------------------------------------

void Loom::RunAsync(LoomAction a) {
  if (!a) {
    engine::Debug::LogError("Loom: RunAsync without an action");
    return;
  }
  // A slot is claimed before anything is submitted. While maxThreads actions are running the
  // caller itself sleeps here in 1 ms turns, so a call from the main thread can hold up the frame.
  int running = numThreads.load();
  while (true) {
    if (running >= maxThreads) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      running = numThreads.load();
      continue;
    }
    // On failure the exchange reloads running with the current count, so the limit is tested again
    // before the next try.
    if (numThreads.compare_exchange_weak(running, running + 1)) break;
  }
  std::lock_guard lock(poolLock_);
  // Shutdown sets closing_ under this same lock, so no action can be submitted to, or create, a
  // pool after it has been taken away. The slot claimed above is given back.
  if (closing_) {
    numThreads.fetch_sub(1);
    engine::Debug::LogWarning("Loom: RunAsync after the dispatcher closed; the action is dropped");
    return;
  }
  if (!pool_) pool_ = std::make_unique<engine::ThreadPool>(maxThreads < 1 ? 1 : maxThreads);
  pool_->Submit([this, a = std::move(a)] {
    RunGuarded("a background action", a);
    numThreads.fetch_sub(1);
  });
}

// --- The drain ---------------------------------------------------------------------------------

void Loom::FirstFrameSetUp() {
  // Done on the first Update rather than in the constructor, and only once; it keeps the
  // dispatcher's object across scene loads.
  if (m_HasLoaded) return;
  m_HasLoaded = true;
  engine::DontDestroyOnLoad(&gameObject());
}

// The order matters: a delayed step queued by an immediate one can still run this frame if it is
// due, and conditions see the effects of both. An immediate step queued during the drain waits for
// the next Update.
void Loom::Update() {
  FirstFrameSetUp();
  RunActions();
  RunDelayed();
  RunConditional();
}

void Loom::RunActions() {
  {
    std::lock_guard lock(actionsLock_);
    // The swap also hands the emptied list back to the queue with its capacity, so steady use
    // needs few allocations.
    _currentActions.swap(_actions);
  }
  for (LoomAction& action : _currentActions) RunGuarded("a queued step", action);
  _currentActions.clear();
}

// Due steps move out and the others close up in place, both in queue order. With items 0 and 2 of
// four due, 1 and 3 move to places 0 and 1, and the list shrinks to 2. Steps due in the same frame
// run in the order queued, not by due time.
void Loom::RunDelayed() {
  const double now = world().time().time;
  {
    std::lock_guard lock(delayedLock_);
    size_t kept = 0;
    for (size_t i = 0; i < _delayed.size(); ++i) {
      DelayedQueueItem& item = _delayed[i];
      if (item.relative) {
        item.time += now;
        item.relative = false;
      }
      if (item.time <= now + kDueTolerance) {
        _currentDelayed.push_back(std::move(item));
      } else {
        // The index test avoids moving an item onto itself, which could leave its action empty.
        if (kept != i) _delayed[kept] = std::move(item);
        ++kept;
      }
    }
    _delayed.resize(kept);
  }
  for (DelayedQueueItem& item : _currentDelayed) RunGuarded("a delayed step", item.action);
  _currentDelayed.clear();
}

void Loom::RunConditional() {
  {
    std::lock_guard lock(conditionalLock_);
    if (_conditional.empty()) return;
    // Copied, not swapped, because unmet waits must stay queued. The shared pointers keep each
    // item alive even if a condition calls Clear.
    _currentConditional.assign(_conditional.begin(), _conditional.end());
  }
  bool anyDone = false;
  for (const auto& item : _currentConditional) {
    bool met = false;
    // Starts as true and is cleared only after the condition returns, so a throw ends the wait
    // with false instead of repeating the error every frame.
    bool failed = true;
    RunGuarded("a wait condition", [&] {
      met = item->condition();
      failed = false;
    });
    if (failed || met) {
      item->tcs->SetResult(met);
      anyDone = true;
    }
  }
  if (anyDone) {
    std::lock_guard lock(conditionalLock_);
    std::erase_if(_conditional, [](const auto& item) { return item->tcs->Task().IsCompleted(); });
  }
  // Finished waits were still referenced here while the lock was held, so what they captured is
  // destroyed after its release and may queue again.
  _currentConditional.clear();
}

// --- Teardown ----------------------------------------------------------------------------------

void Loom::Shutdown() {
  Loom* self = this;
  // Clears the cached pointer only if it is this Loom, so tearing down a second one leaves the
  // active instance in place.
  _instance.compare_exchange_strong(self, nullptr);
  std::unique_ptr<engine::ThreadPool> pool;
  {
    std::lock_guard lock(poolLock_);
    closing_ = true;
    // Moved out so that the wait below happens without poolLock_; a background action that calls
    // RunAsync meanwhile can take the lock, see closing_ and return.
    pool = std::move(pool_);
  }
  // Drop what nobody will run, so that background actions waiting on a task are released
  // before we wait for them.
  DropQueues();
  // Must finish while this object is still whole, since the submitted actions use its thread
  // count.
  pool.reset();
}
