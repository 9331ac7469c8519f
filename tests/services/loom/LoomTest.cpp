/*
 * Checks the queue that carries work from other threads to the main thread, together with its
 * tasks and its limited background work. Steps are queued at one moment and run when a later frame
 * drains the loom, so tests queue, advance with Frames, and then compare the journal or a counter.
 * Journal entries end in the frame number in which they ran, which makes both order and timing
 * visible. Background threads are joined or waited for before a test ends, because their closures
 * refer to its local variables.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/loom/Loom.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// "@<frame>", the suffix Note writes.
std::string At(int64_t frame) {
  std::string text = "@";
  text += std::to_string(frame);
  return text;
}

// Runs a callback from its Update in the frames it is armed for.
class FrameHook : public Component {
  ENGINE_COMPONENT(FrameHook)
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // Calling an empty std::function would throw, so a hook without a callback does nothing.
    if (onUpdate) onUpdate();
  }
};

class LoomTest : public WorldFixture {
 protected:
  LoomTest() {
    // Fetched here on the main thread, because Instance does not create the object on another one.
    loom = Loom::Instance();
    Frames(1);  // the loom's first frame: it starts and drains
  }
  // Everything that reaches the journal is written on the main thread by queued steps.
  LoomAction Note(std::string text) {
    // The text is moved into the closure, but the frame number is read when the step runs, not
    // when it is queued.
    return [this, text = std::move(text)] {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      journal.push_back(text + At(Time::frameCount()));
    };
  }

  Loom* loom = nullptr;
  // This initialiser runs on the thread that builds the fixture, which is also the one that
  // advances the frames.
  std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace

TEST_F(LoomTest, InstanceIsOneObjectNamedLoomKeptAcrossSceneLoads) {
  EXPECT_EQ(Loom::Instance(), loom);
  EXPECT_EQ(loom->gameObject().name(), "Loom");
  EXPECT_TRUE(loom->m_HasLoaded);
  EXPECT_EQ(loom->gameObject().scene(), &world.persistentScene());
  EXPECT_EQ(world.FindObjectsOfType<Loom>().size(), 1u);
}

TEST_F(LoomTest, StepQueuedFromABackgroundThreadDuringAFrameRunsNextFrameAfterEarlierSteps) {
  // Frame N: after the loom drained, the main thread queues one step, then a background thread
  // queues another while the main thread waits inside the frame.
  auto* hook = GameObject::Create("Hook")->AddComponent<FrameHook>();
  Frames(1);  // the hook starts
  int64_t frameN = -1;
  hook->onUpdate = [&] {
    // Update is called in each frame; this guard makes the callback queue its steps in frame N
    // alone.
    if (frameN >= 0) return;
    frameN = Time::frameCount();
    loom->QueueOnMainThread(Note("main"));
    std::thread background([&] { loom->QueueOnMainThread(Note("background")); });
    // Joining inside the frame ensures that the second step is queued during frame N and after
    // "main".
    background.join();
  };
  Frames(1);
  // Frame N had already drained the loom when the steps arrived, so they wait for N + 1.
  EXPECT_TRUE(journal.empty());
  Frames(1);
  const std::string next = At(frameN + 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"main" + next, "background" + next}));
}

TEST_F(LoomTest, BackgroundThreadsQueueWhileTheMainLoopDrains) {
  constexpr int kThreads = 4;
  constexpr int kSteps = 300;
  std::vector<std::vector<int>> seen(kThreads);  // written only by steps, on the main thread
  std::atomic<int> ran{0};
  // Four producers plus the main thread: they are released together, so queueing overlaps with
  // draining.
  std::latch ready(kThreads + 1);
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&, t] {
      ready.arrive_and_wait();
      for (int i = 0; i < kSteps; ++i)
        loom->QueueOnMainThread([&, t, i] {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          seen[t].push_back(i);
          ran.fetch_add(1);
        });
    });
  ready.arrive_and_wait();
  // The bound turns a lost step into a failed check instead of an endless loop.
  for (int frame = 0; frame < 1000000 && ran.load() < kThreads * kSteps; ++frame) Frames(1);
  for (std::thread& producer : producers) producer.join();
  Frames(1);

  EXPECT_EQ(ran.load(), kThreads * kSteps);
  std::vector<int> inOrder(kSteps);
  for (int i = 0; i < kSteps; ++i) inOrder[i] = i;
  // Order is required within one producer; how the producers' steps interleave is left open.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], inOrder) << "producer " << t;
  EXPECT_EQ(loom->QueuedItemCount(), 0);
}

TEST_F(LoomTest, DelayedStepRunsAtTheFirstFrameHalfASecondOfGameTimeLater) {
  const double queuedAt = Time::timeAsDouble();
  double ranAt = -1.0;
  double previousFrameTime = -1.0;
  loom->QueueOnMainThread([&] {
    ranAt = Time::timeAsDouble();
    // The time of the frame before, used below to show that the step did not run a frame late.
    previousFrameTime = ranAt - Time::deltaTime();
  }, 0.5f);
  EXPECT_EQ(loom->QueuedItemCount(), 1);

  Time::SetTimeScale(0.0f);  // game time stands still: nothing becomes due
  Frames(60);
  EXPECT_LT(ranAt, 0.0);
  Time::SetTimeScale(1.0f);
  // A frame is 1/60 of a second, so 0.5 seconds take 30 frames: 29 are too few and the next one is
  // enough.
  Frames(29);
  EXPECT_LT(ranAt, 0.0);
  Frames(1);
  // The small tolerance absorbs rounding in the summed frame times.
  EXPECT_GE(ranAt, queuedAt + 0.5 - 1e-9);
  EXPECT_LT(previousFrameTime, queuedAt + 0.5 - 1e-9);
  EXPECT_EQ(loom->QueuedItemCount(), 0);
}

// A step queued with time 0 is a plain step: it runs before any delayed step of the same drain,
// even one that was due earlier.
TEST_F(LoomTest, TimeZeroNeverEntersTheDelayedQueue) {
  // Due a second ago, yet it still goes to the delayed queue and so runs after the two plain
  // steps.
  loom->QueueOnMainThread(Note("overdue"), -1.0f);
  loom->QueueOnMainThread(Note("now"), 0.0f);
  loom->QueueOnMainThread(Note("plain"));
  Frames(1);
  const std::string frame = At(Time::frameCount());
  EXPECT_EQ(journal, (std::vector<std::string>{"now" + frame, "plain" + frame, "overdue" + frame}));
}

TEST_F(LoomTest, DelayedStepQueuedOffTheMainThreadCountsFromTheNextFrame) {
  std::thread background([&] { loom->QueueOnMainThread(Note("late"), 0.5f); });
  background.join();
  // With the frame count at 10, the delay starts at frame 11 and the step runs at 41. Counted from
  // the moment of queueing it would run at 40.
  const int64_t firstFrame = Time::frameCount() + 1;
  Frames(60);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0], std::string("late") + At(firstFrame + 30));
}

TEST_F(LoomTest, AStepThatQueuesAnotherRunsItOneFrameLater) {
  loom->QueueOnMainThread([&] {
    Note("outer")();
    // The new step does not join the drain that is running, so a step that keeps queueing itself
    // cannot hold up a frame forever.
    loom->QueueOnMainThread(Note("inner"));
  });
  Frames(1);
  const int64_t frame = Time::frameCount();
  EXPECT_EQ(journal, (std::vector<std::string>{std::string("outer") + At(frame)}));
  Frames(1);
  EXPECT_EQ(journal.back(), std::string("inner") + At(frame + 1));
}

TEST_F(LoomTest, ClearDropsEverythingAndLogsTheCount) {
  for (int i = 0; i < 3; ++i) loom->QueueOnMainThread(Note("action"));
  loom->QueueOnMainThread(Note("delayed"), 0.1f);
  loom->QueueOnMainThread(Note("delayed"), 0.2f);
  // The count covers both queues: three plain steps and two delayed ones.
  EXPECT_EQ(loom->QueuedItemCount(), 5);
  LogCapture log;
  loom->Clear();
  EXPECT_EQ(log.Count("5 actions cleared from loomer."), 1);
  EXPECT_EQ(loom->QueuedItemCount(), 0);
  // Thirty frames are 0.5 seconds, well past both delays, so a step that survived would show up.
  Frames(30);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LoomTest, AThrowingStepIsLoggedAndTheRestOfTheBatchStillRuns) {
  LogCapture log;
  loom->QueueOnMainThread(Note("first"));
  loom->QueueOnMainThread([] { throw std::runtime_error("plugin reply malformed"); });
  loom->QueueOnMainThread(Note("third"));
  // A delay of 0.01 seconds is shorter than a frame, so both delayed steps are due in the very
  // next one.
  loom->QueueOnMainThread([] { throw std::runtime_error("late failure"); }, 0.01f);
  loom->QueueOnMainThread(Note("after delayed"), 0.01f);
  Frames(1);
  // The three are "first", "third" and "after delayed"; a throwing step costs nothing but itself,
  // in either queue.
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "plugin reply malformed"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "late failure"));
  EXPECT_EQ(loom->QueuedItemCount(), 0);
}

TEST_F(LoomTest, BadRequestsAreRefusedWithAnErrorAndLoseNothing) {
  LogCapture log;
  loom->QueueOnMainThread(LoomAction{});
  loom->RunAsync(LoomAction{});
  EXPECT_FALSE(loom->Until({}).Result());
  loom->QueueOnMainThread(Note("nan"), std::nanf(""));
  // One error each for the empty step, the empty background job, the empty condition and the NaN
  // delay.
  EXPECT_EQ(log.Count("Loom:"), 4);
  Frames(1);
  EXPECT_EQ(journal.size(), 1u);  // the step with the bad delay ran next frame
}

// --- Tasks ---------------------------------------------------------------------------------------

TEST_F(LoomTest, UntilCompletesOnTheFirstFrameItsConditionHolds) {
  int checks = 0;
  LoomTask task = loom->Until([&] { return ++checks == 3; });
  Frames(2);
  EXPECT_FALSE(task.IsCompleted());
  Frames(1);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result());
  Frames(3);
  EXPECT_EQ(checks, 3);  // evaluated once per frame, dropped once met
  EXPECT_EQ(loom->QueuedItemCount(), 0);

  // A condition that throws completes its task with false, so nobody waits on it forever.
  LoomTask failing = loom->Until([]() -> bool { throw std::runtime_error("bad condition"); });
  LogCapture log;
  Frames(1);
  EXPECT_TRUE(failing.IsCompleted());
  EXPECT_FALSE(failing.Result());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad condition"));
}

TEST_F(LoomTest, DelayCompletesARoutineWaitAndClearReleasesWaiters) {
  auto* hook = GameObject::Create("Waiter")->AddComponent<FrameHook>();
  bool resumed = false;
  // The values are passed as parameters because a coroutine keeps its parameters in its own frame,
  // while captures would live in this temporary closure and be gone at the first resume.
  hook->StartCoroutine([](Loom* loom, bool& resumed) -> Routine {
    co_await loom->Delay(std::chrono::milliseconds(250)).Completion();
    resumed = true;
  }(loom, resumed));
  // 250 milliseconds are 15 frames, so 14 are too few and 16 leave one to spare.
  Frames(14);
  EXPECT_FALSE(resumed);
  Frames(2);
  EXPECT_TRUE(resumed);

  LoomTask dropped = loom->Delay(10.0f);
  // Starts as true so that the false checked below must have come from Wait.
  bool backgroundSaw = true;
  std::thread waiter([&] { backgroundSaw = dropped.Wait(); });
  // Clear may come before or after the thread begins to wait; Wait must return false in both
  // cases.
  loom->Clear();
  waiter.join();
  EXPECT_FALSE(backgroundSaw);
}

TEST_F(LoomTest, BackgroundThreadWaitsForADelayWhileTheMainLoopRuns) {
  std::atomic<bool> finished{false};
  bool result = false;
  std::thread worker([&] {
    // Wait blocks this thread until the main loop has run enough frames, so the loop below has to
    // keep going while it waits.
    result = loom->Delay(0.1f).Wait();
    finished = true;
  });
  for (int frame = 0; frame < 1000000 && !finished.load(); ++frame) {
    Frames(1);
    std::this_thread::yield();
  }
  // The plain bool result is read only after the join, which makes the worker's write visible.
  worker.join();
  EXPECT_TRUE(result);
}

// --- Background work -------------------------------------------------------------------------

TEST_F(LoomTest, NinthRunAsyncBlocksItsCallerUntilOneOfEightFinishes) {
  // The latch and the release counts below are written for eight threads.
  ASSERT_EQ(loom->maxThreads, 8);
  std::mutex mutex;
  std::condition_variable changed;
  int releases = 0;
  std::atomic<int> running{0}, peak{0}, finished{0};
  std::latch allStarted(8);
  // Holds its slot until it can take one release, and records how many jobs were running at once.
  auto held = [&] {
    const int now = running.fetch_add(1) + 1;
    // Raises the peak without a lock: a failed exchange reloads p, and the loop ends once p is at
    // least now or the exchange succeeds.
    for (int p = peak.load(); now > p && !peak.compare_exchange_weak(p, now);) {
    }
    allStarted.count_down();
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return releases > 0; });
    --releases;
    running.fetch_sub(1);
    finished.fetch_add(1);
  };
  for (int i = 0; i < 8; ++i) loom->RunAsync(held);
  allStarted.wait();
  EXPECT_EQ(loom->numThreads.load(), 8);

  std::atomic<bool> calling{false}, returned{false};
  std::atomic<int> finishedWhenAdmitted{-1};
  std::latch ninthRan(1);
  // RunAsync blocks its caller when the slots are full, so the ninth call needs a thread of its
  // own.
  std::thread ninthCaller([&] {
    calling = true;
    loom->RunAsync([&] { ninthRan.count_down(); });
    finishedWhenAdmitted = finished.load();
    returned = true;
  });
  while (!calling.load()) std::this_thread::yield();
  // Give a broken cap every chance to let the call through; a working one never does.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned.load());

  {
    std::lock_guard lock(mutex);
    // Everyone is notified, but each job checks and lowers the count under the mutex, so exactly
    // one gets through.
    releases = 1;
  }
  changed.notify_all();
  ninthCaller.join();
  ninthRan.wait();
  EXPECT_GE(finishedWhenAdmitted.load(), 1);

  {
    std::lock_guard lock(mutex);
    // One of the eight has finished, so seven releases let the rest go.
    releases = 7;
  }
  changed.notify_all();
  while (loom->numThreads.load() > 0) std::this_thread::yield();
  // Eight, not nine, because the ninth job does not touch this counter.
  EXPECT_EQ(finished.load(), 8);
  EXPECT_LE(peak.load(), 8);
}

TEST_F(LoomTest, BackgroundExceptionsAreLoggedAndFreeTheirSlot) {
  LogCapture log;
  std::latch done(1);
  loom->RunAsync([] { throw std::runtime_error("download failed"); });
  while (loom->numThreads.load() > 0) std::this_thread::yield();
  // A second job has to run after the first one threw, which shows that the loom still accepts
  // work.
  loom->RunAsync([&] { done.count_down(); });
  done.wait();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "download failed"));
}

TEST(LoomInstance, OffTheMainThreadItIsNeverCreated) {
  World world;
  Loom* made = Loom::Instance();  // the main thread makes it
  ASSERT_NE(made, nullptr);
  Loom* seen = nullptr;
  std::thread reader([&] { seen = Loom::Instance(); });
  reader.join();
  EXPECT_EQ(seen, made);

  // With the object gone, Instance has nothing to return; seen still holds the old pointer, so the
  // null below must come from the late call.
  Destroy(&made->gameObject());
  LogCapture log;
  std::thread late([&] { seen = Loom::Instance(); });
  late.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "off the main thread"));
  EXPECT_EQ(world.FindObjectsOfType<Loom>().size(), 0u);
}
