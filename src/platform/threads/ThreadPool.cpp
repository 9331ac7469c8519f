/*
 * Runs submitted jobs on worker threads that share one queue. Submit adds a job and wakes a
 * worker; Work takes jobs from the front, oldest first. The mutex guards the queue and the stop
 * flag.
 */
#include "platform/threads/ThreadPool.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {

ThreadPool::ThreadPool(int workerCount) : workerCount_(workerCount < 1 ? 1 : workerCount) {}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (workers_.empty())
      for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void ThreadPool::Work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // After the wait, an empty queue means the pool is stopping. Testing the queue rather than
      // the flag lets queued jobs finish first.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      // Runs without the lock, so other workers can proceed and a job may call Submit.
      job();
    } catch (const std::exception& error) {
      Debug::LogError(std::string("background job failed: ") + error.what());
    } catch (...) {
      Debug::LogError("background job failed with an unknown error");
    }
  }
}

}  // namespace engine
