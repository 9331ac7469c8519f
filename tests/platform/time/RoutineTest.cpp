/*
 * Exercises coroutines and delayed calls that run on a component of a world object. The helper
 * routines write to a journal as they pass each wait, and the tests step frames and compare the
 * journal or counters with what should have run by then. Timing rests on 60 frames per second, so
 * frame counts convert directly to wait lengths.
 */
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class Runner : public Component {
  ENGINE_COMPONENT(Runner)
};

using RoutineTest = WorldFixture;

// The log is held by reference while the routine is suspended, so it must outlive the routine; the
// tests pass the fixture's journal.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame");
  co_await WaitForSeconds(0.5f);
  log.push_back("half second");
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child begin");
  co_await NextFrame();
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent begin");
  // The child starts at once, and the parent goes on in the same frame in which the child ends.
  co_await Child(log);
  log.push_back("parent end");
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenAcrossFrames) {
  auto* runner = GameObject::Create()->AddComponent<Runner>();
  runner->StartCoroutine(Steps(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
  // This frame ends the first wait and starts the half-second one, which therefore falls due 30
  // frames later, on frame 31.
  Frames(1);
  EXPECT_EQ(journal.back(), "frame");
  Frames(29);  // 29 frames = 0.483 s after the wait began
  EXPECT_EQ(journal.back(), "frame");
  Frames(1);
  EXPECT_EQ(journal.back(), "half second");
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroButRealtimeWaitsDoNot) {
  auto* runner = GameObject::Create()->AddComponent<Runner>();
  bool game = false, real = false;
  // The flag is a parameter, not a capture: the lambda object dies at the end of this statement,
  // while parameters are kept in the coroutine's own frame.
  runner->StartCoroutine([](bool& done) -> Routine {
    co_await WaitForSeconds(0.25f);
    done = true;
  }(game));
  runner->StartCoroutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime(0.25f);
    done = true;
  }(real));
  Time::SetTimeScale(0.0f);
  // 30 frames are 0.5 s of real time, twice the wait, but add nothing to game time.
  Frames(30);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  // 0.25 s is 15 frames; the sixteenth leaves a margin for rounding.
  Frames(16);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
  auto* runner = GameObject::Create()->AddComponent<Runner>();
  runner->StartCoroutine(Parent(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"parent begin", "child begin"}));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  auto* runner = GameObject::Create()->AddComponent<Runner>();
  int checks = 0;
  bool done = false;
  runner->StartCoroutine([](int& checks, bool& done) -> Routine {
    co_await WaitUntil([&] { return ++checks >= 3; });
    done = true;
  }(checks, done));
  // The first check comes on the first frame, not at the start; otherwise the third check would
  // already fall within these two frames.
  Frames(2);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 3);
}

TEST_F(RoutineTest, RoutinesEndWhenObjectDeactivatesOrComponentIsDestroyed) {
  GameObject* object = GameObject::Create();
  auto* runner = object->AddComponent<Runner>();
  int ticks = 0;
  auto forever = [](int& ticks) -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  };
  runner->StartCoroutine(forever(ticks));
  Frames(3);
  object->SetActive(false);
  // Reactivating the object must not revive the routine, so the count taken here has to stay the
  // same.
  const int atDeactivation = ticks;
  object->SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, atDeactivation);

  runner->StartCoroutine(forever(ticks));
  Destroy(runner);
  // Read after the second routine has taken its first step at the start, so that step is not
  // mistaken for a late one.
  const int atDestroy = ticks;
  Frames(3);
  EXPECT_EQ(ticks, atDestroy);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefused) {
  GameObject* object = GameObject::Create();
  auto* runner = object->AddComponent<Runner>();
  object->SetActive(false);
  LogCapture log;
  Debug::SetStderrEnabled(false);
  const RoutineHandle handle = runner->StartCoroutine(Steps(journal));
  Debug::SetStderrEnabled(true);
  EXPECT_FALSE(handle);
  // An empty journal shows that the body never began, not even up to its first wait.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndOthers) {
  auto* runner = GameObject::Create()->AddComponent<Runner>();
  int other = 0;
  RoutineHandle otherHandle = runner->StartCoroutine([](int& n) -> Routine {
    while (true) {
      ++n;
      co_await NextFrame();
    }
  }(other));
  bool afterStop = false;
  runner->StartCoroutine([](Runner& r, RoutineHandle h, bool& after) -> Routine {
    co_await NextFrame();
    r.StopCoroutine(h);
    r.StopAllCoroutines();  // includes this very routine: it may finish its step, then ends
    co_await NextFrame();
    after = true;
  }(*runner, otherHandle, afterStop));
  Frames(5);
  EXPECT_FALSE(afterStop);
  // The other routine counts once when started and at most once more on the first frame, depending
  // on which of the two is resumed first.
  EXPECT_LE(other, 2);
  EXPECT_EQ(world.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelledAndRepeat) {
  auto* runner = GameObject::Create()->AddComponent<Runner>();
  int once = 0, repeated = 0, cancelled = 0;
  runner->Invoke("once", 0.5f, [&] { ++once; });
  runner->InvokeRepeating("tick", 0.0f, 0.25f, [&] { ++repeated; });
  runner->Invoke("never", 0.2f, [&] { ++cancelled; });
  EXPECT_TRUE(runner->IsInvoking("never"));
  runner->CancelInvoke("never");
  EXPECT_FALSE(runner->IsInvoking("never"));
  Seconds(1.0f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
  // Without a name the call ends the repeat too; otherwise another second would add four ticks and
  // give 9.
  runner->CancelInvoke();
  Seconds(1.0f);
  EXPECT_EQ(repeated, 5);
}
