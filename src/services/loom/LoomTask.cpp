/*
 * Completes and waits on the state a LoomTask shares with its source.
 */
#include "services/loom/LoomTask.h"

LoomTask LoomTask::Completed(bool result) {
  LoomTaskSource source;
  source.SetResult(result);
  return source.Task();
}

bool LoomTask::Wait() const {
  std::unique_lock lock(state_->mutex);
  state_->finished.wait(lock, [this] { return state_->done.load(std::memory_order_acquire); });
  return state_->result;
}

void LoomTaskSource::SetResult(bool result) {
  {
    std::lock_guard lock(state_->mutex);
    // The source's destructor also calls SetResult(false), so this return keeps a result that was
    // already given.
    if (state_->done.load(std::memory_order_relaxed)) return;
    state_->result = result;
    state_->done.store(true, std::memory_order_release);
  }
  state_->finished.notify_all();
}
