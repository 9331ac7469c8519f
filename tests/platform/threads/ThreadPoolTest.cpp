// The worker pool: every job runs once on a worker, up to workerCount at a time, queued jobs
// finish before the pool goes, and a failing job is logged without stopping its worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/threads/ThreadPool.h"
#include "support/LogLines.h"

namespace {

TEST(ThreadPool, EveryQueuedJobRunsOnceOnAWorkerBeforeThePoolGoes) {
  constexpr int kJobs = 200;
  std::atomic<int> runs{0};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  {
    engine::ThreadPool pool(3);
    for (int i = 0; i < kJobs; ++i)
      pool.Submit([&] {
        runs.fetch_add(1);
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      });
  }  // the destructor finishes the queue
  EXPECT_EQ(runs.load(), kJobs);
  EXPECT_GE(threads.size(), 1u);
  EXPECT_LE(threads.size(), 3u);
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

// workerCount jobs that each wait for all of them to have started can only finish when the
// pool runs them side by side. The wait is bounded so a serial pool fails instead of hanging.
TEST(ThreadPool, RunsAsManyJobsAtOnceAsItHasWorkers) {
  constexpr int kWorkers = 4;
  std::mutex mutex;
  std::condition_variable allStarted;
  int started = 0;
  std::atomic<int> sawAll{0};
  {
    engine::ThreadPool pool(kWorkers);
    for (int i = 0; i < kWorkers; ++i)
      pool.Submit([&] {
        std::unique_lock lock(mutex);
        ++started;
        allStarted.notify_all();
        if (allStarted.wait_for(lock, std::chrono::seconds(20), [&] { return started == kWorkers; })) ++sawAll;
      });
  }
  EXPECT_EQ(sawAll.load(), kWorkers);
}

TEST(ThreadPool, AFailingJobIsLoggedAndTheWorkerGoesOn) {
  test_support::LogLines log;
  std::atomic<int> after{0};
  {
    engine::ThreadPool pool(1);
    pool.Submit([] { throw std::runtime_error("disk gone"); });
    pool.Submit([] { throw 42; });
    pool.Submit([&] { ++after; });
  }
  EXPECT_EQ(after.load(), 1);
  EXPECT_EQ(log.AtLeast(engine::LogLevel::Error),
            (std::vector<std::string>{"background job failed: disk gone", "background job failed with an unknown error"}));
}

TEST(ThreadPool, HasAtLeastOneWorker) {
  for (int asked : {-3, 0, 1, 6}) EXPECT_EQ(engine::ThreadPool(asked).workerCount(), asked < 1 ? 1 : asked) << asked;
}

}  // namespace
