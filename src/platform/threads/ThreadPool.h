#pragma once
// A fixed set of worker threads taking jobs from one queue. Workers start on the first Submit.
// The destructor finishes the queued jobs before joining.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
 public:
  explicit ThreadPool(int workerCount = 4);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  // Runs `job` on a worker. An exception escaping the job is logged and dropped.
  void Submit(std::function<void()> job);
  int workerCount() const { return workerCount_; }

 private:
  void Work();

  int workerCount_;
  std::vector<std::thread> workers_;
  std::deque<std::function<void()>> jobs_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace engine
