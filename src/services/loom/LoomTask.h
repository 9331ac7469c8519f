#pragma once
// The result of Loom::Delay and Loom::Until: it completes with true when its step runs on the
// main thread. A task whose step is dropped before running (Clear, or the dispatcher going away)
// completes with false, so nobody waits for it forever.
//
//   co_await Loom::Instance()->Delay(0.5f).Completion();   // in a routine, on the main thread
//   bool ran = task.Wait();                                // on another thread only
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/time/Routine.h"

namespace loom_detail {
struct TaskState {
  std::atomic<bool> done{false};
  bool result = false;
  std::mutex mutex;
  std::condition_variable finished;
};
}  // namespace loom_detail

class LoomTask {
 public:
  // A task that is already complete with `result`.
  static LoomTask Completed(bool result);

  bool IsCompleted() const { return state_->done.load(std::memory_order_acquire); }
  // True when the step ran; false while pending or when the step was dropped.
  bool Result() const { return IsCompleted() && state_->result; }
  // Blocks the calling thread until the task completes and answers its result. Never call it on
  // the main thread: that is the thread that would complete it.
  bool Wait() const;
  // A wait for routines: resumes in the first frame after the task completed.
  auto Completion() const {
    return engine::WaitUntil([state = state_] { return state->done.load(std::memory_order_acquire); });
  }

 private:
  friend class LoomTaskSource;
  explicit LoomTask(std::shared_ptr<loom_detail::TaskState> state) : state_(std::move(state)) {}
  std::shared_ptr<loom_detail::TaskState> state_;
};

// The completing side of a LoomTask. Destroying a source that has not completed completes its
// task with false.
class LoomTaskSource {
 public:
  LoomTaskSource() : state_(std::make_shared<loom_detail::TaskState>()) {}
  LoomTaskSource(const LoomTaskSource&) = delete;
  LoomTaskSource& operator=(const LoomTaskSource&) = delete;
  ~LoomTaskSource() { SetResult(false); }

  LoomTask Task() const { return LoomTask(state_); }
  // Completes the task; only the first call counts.
  void SetResult(bool result);

 private:
  std::shared_ptr<loom_detail::TaskState> state_;
};
