/*
 * Steps an Animator and checks the state it is in, its normalized time and the events heard by
 * components on its object. Each test builds a controller, compiles it and attaches it; Make also
 * leaves the object and its log in the fixture. Time then moves either through the world, with
 * Frames and Seconds at 60 frames per second, or by hand with Advance when a test needs an exact
 * step. The later tests react inside an event callback, to pin down what the rest of that step may
 * still do.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Records the animation events its object receives; an optional reaction runs after each.
class EventLog : public Component {
  ENGINE_COMPONENT(EventLog)
 public:
  void OnAnimationEvent(std::string_view name) override {
    // The name is stored before the reaction runs, so an event counts as heard even when its
    // reaction stops the animator.
    names.emplace_back(name);
    if (react) react(names.back());
  }
  std::vector<std::string> names;
  std::function<void(const std::string&)> react;
};

// A runner: Idle (1 s) <-> Run (0.5 s, a "Step" event half-way) on the bool "Run".
std::shared_ptr<const AnimatorController> RunnerController() {
  AnimatorController c;
  c.name = "runner";
  c.AddBool("Run");
  c.AddState("Idle", 1.0f);
  // Event times are fractions of the state's length: 0.5 of 0.5 s puts "Step" 0.25 s after entry.
  c.AddState("Run", 0.5f).AddEvent(0.5f, "Step");
  // The two transitions test opposite values of one bool, so the state follows "Run" in both
  // directions.
  c.AddTransition("Idle", "Run").When("Run", true);
  c.AddTransition("Run", "Idle").When("Run", false);
  // The animator accepts compiled controllers only; UncompiledControllerIsRefused covers the raw
  // case.
  return CompileController(std::move(c), "runner");
}

class AnimatorTest : public WorldFixture {
 protected:
  // An object with an animator playing `controller` and an event log beside it.
  Animator* Make(std::shared_ptr<const AnimatorController> controller, const char* name = "Figure") {
    // Each call overwrites object and log, so a test that calls Make twice reaches the earlier
    // figure only through the pointer it got back.
    object = GameObject::Create(name);
    Animator* animator = object->AddComponent<Animator>(std::move(controller));
    log = object->AddComponent<EventLog>();
    return animator;
  }
  GameObject* object = nullptr;
  EventLog* log = nullptr;
};

TEST_F(AnimatorTest, BoolChangeTakesTheTransitionOnTheNextStepAndAdvancesTheNewState) {
  Animator* a = Make(RunnerController());
  EXPECT_EQ(a->currentStateName(), "Idle");
  Frames(10);
  EXPECT_EQ(a->currentStateName(), "Idle");

  a->SetBool("Run", true);
  EXPECT_EQ(a->currentStateName(), "Idle") << "parameters take effect when the animator steps";
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run");
  // Entered at 0 and advanced by one frame: (1/60) / 0.5 s.
  EXPECT_NEAR(a->phase(), (1.0f / 60.0f) / 0.5f, 1e-5f);

  a->SetBool("Run", false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FALSE(a->GetBool("Run"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAtTheGivenTime) {
  Animator* a = Make(RunnerController());
  Frames(3);
  // The serial changes when a state is entered, which also reveals a re-entry that the state name
  // alone would hide.
  const uint32_t serial = a->stateSerial();
  // The second argument is a fraction of the state, not seconds: 0.25 here is 0.125 s into "Run".
  // Unlike SetBool, Play takes effect without waiting for a step.
  a->Play("Run", 0.25f);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_DOUBLE_EQ(a->normalizedTime(), 0.25);
  EXPECT_NE(a->stateSerial(), serial);

  // Playing the current state again restarts it.
  Frames(6);
  a->Play("Run");
  EXPECT_DOUBLE_EQ(a->normalizedTime(), 0.0);
  // "Run" is false, so the next step leaves for Idle: Play does not pin a state.
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

// Each cycle's events fire once per crossing, whatever the step size: a single step spanning
// many cycles fires every crossing, in order.
TEST_F(AnimatorTest, LoopingEventsFireOncePerCycleForAnyStepSize) {
  AnimatorController c;
  // A cycle is 0.1 s, so "A" falls at 0.025 s and "B" at 0.075 s of each cycle.
  c.AddState("Spin", 0.1f).AddEvent(0.25f, "A").AddEvent(0.75f, "B");
  auto controller = CompileController(std::move(c));
  ASSERT_TRUE(controller);

  // 2.1 s is 21 cycles; no step boundary falls on an event time (x.x25 or x.x75 s).
  struct Case {
    float dt;
    int steps;
  };
  // Every case adds up to 2.1 s. With dt 0.35 a step covers 3.5 cycles and fires 7 events, so 6
  // steps give 42; with dt 2.1 a single step must fire all 42.
  for (const Case& k : {Case{1.0f / 60.0f, 126}, Case{0.1f, 21}, Case{0.35f, 6}, Case{0.7f, 3}, Case{2.1f, 1}}) {
    // A fresh object per case starts with an empty log and a time of 0.
    Animator* a = Make(controller);
    // Disabling keeps world frames from stepping the animator, while a direct Advance still works.
    a->SetEnabled(false);  // stepped by hand only
    for (int i = 0; i < k.steps; ++i) a->Advance(k.dt);
    ASSERT_EQ(log->names.size(), 42u) << "dt " << k.dt;
    // Even positions must be "A" and odd ones "B", which also catches events fired in the right
    // number but grouped wrongly.
    for (size_t i = 0; i < log->names.size(); ++i)
      ASSERT_EQ(log->names[i], i % 2 == 0 ? "A" : "B") << "dt " << k.dt << " event " << i;
  }
}

TEST_F(AnimatorTest, StepOfMoreCyclesThanTheCapFiresOnlyTheLatestAndSaysSo) {
  AnimatorController c;
  // One event per cycle makes the number of names equal to the number of cycles whose events
  // fired, so it can be compared with the cap below.
  c.AddState("Buzz", 0.01f).AddEvent(0.5f, "Tick");
  Animator* a = Make(CompileController(std::move(c)));
  a->SetEnabled(false);
  // The capture has to exist before the step that logs.
  LogCapture capture;
  a->Advance(1.005f);  // 100.5 cycles, e.g. an unscaled animator after a long pause
  EXPECT_NEAR(a->normalizedTime(), 100.5, 1e-3);
  EXPECT_GT(log->names.size(), 0u);
  EXPECT_LE(log->names.size(), static_cast<size_t>(Animator::kMaxCyclesPerStep));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "the events of the earlier cycles were skipped"));
}

TEST_F(AnimatorTest, EventAtStateStartFiresOnTheFirstStepAndEachCycle) {
  AnimatorController c;
  // The length is not a whole number of frames: 30 frames make 0.5 s and 31 make about 0.517 s, so
  // the wrap at 0.51 s falls clearly inside a frame.
  c.AddState("Pulse", 0.51f).AddEvent(0.0f, "Beat");
  Animator* a = Make(CompileController(std::move(c)));
  Frames(1);
  EXPECT_EQ(log->names.size(), 1u);
  Frames(29);  // 0.5 s: the second cycle starts at 0.51 s, in the next frame
  EXPECT_EQ(log->names.size(), 1u);
  Frames(1);
  EXPECT_EQ(log->names.size(), 2u);
  EXPECT_EQ(a->currentStateName(), "Pulse");
}

TEST_F(AnimatorTest, NonLoopingStateFiresItsEndEventOnceHoldsAndLeavesByExitTime) {
  AnimatorController c;
  // The second argument is the starting value, so the exit is blocked from the beginning.
  c.AddBool("Hold", true);
  c.AddState("Idle", 1.0f);
  c.AddState("Attack", 0.5f, /*loop=*/false).AddEvent(1.0f, "End");
  // Both parts must hold: the state has reached its end and "Hold" is false.
  c.AddTransition("Attack", "Idle").ExitTime(1.0f).When("Hold", false);
  Animator* a = Make(CompileController(std::move(c)));
  a->Play("Attack");
  // Twice the state's length. A looping state would have fired "End" again at 1 s.
  Seconds(1.0f);
  EXPECT_EQ(log->names, std::vector<std::string>{"End"});
  EXPECT_EQ(a->currentStateName(), "Attack") << "held by the condition";
  // The phase stays at 1 instead of wrapping to 0.
  EXPECT_FLOAT_EQ(a->phase(), 1.0f);

  // The end was passed long ago, yet the exit still opens as soon as the condition holds, because
  // a non-looping state stays at its exit point.
  a->SetBool("Hold", false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(log->names.size(), 1u);
}

TEST_F(AnimatorTest, ExitTimeOnALoopTransitionsOnlyWhereTheCyclePassesIt) {
  AnimatorController c;
  c.AddBool("Stop");
  c.AddState("Walk", 1.0f);
  c.AddState("Stand", 1.0f);
  c.AddTransition("Walk", "Stand").ExitTime(0.5f).When("Stop", true);
  Animator* a = Make(CompileController(std::move(c)));
  Seconds(0.75f);
  a->SetBool("Stop", true);  // past this cycle's exit point: wait for the next one
  Seconds(0.5f);
  // At 1.25 cycles the condition has been true for half a second, but the cycle's exit point at
  // 1.5 is still ahead.
  EXPECT_EQ(a->currentStateName(), "Walk");
  Seconds(0.3f);  // 1.55 cycles: passed 1.5
  EXPECT_EQ(a->currentStateName(), "Stand");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  AnimatorController c;
  c.AddTrigger("Jump");
  c.AddState("Idle", 1.0f);
  c.AddState("Jump", 0.4f, false);
  // A trigger condition takes no value; it holds while the trigger is set.
  c.AddTransition("Idle", "Jump").When("Jump");
  c.AddTransition("Jump", "Idle").ExitTime(1.0f);
  Animator* a = Make(CompileController(std::move(c)));
  a->SetTrigger("Jump");
  // A pending trigger reads as true through GetBool.
  EXPECT_TRUE(a->GetBool("Jump"));
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Jump");
  EXPECT_FALSE(a->GetBool("Jump"));
  // "Jump" lasts 0.4 s, so this leaves about 0.1 s in "Idle", time enough for a leftover trigger
  // to start a second jump.
  Seconds(0.5f);
  EXPECT_EQ(a->currentStateName(), "Idle") << "no second jump without a second trigger";
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  AnimatorController c;
  c.AddBool("Die");
  c.AddState("Run", 1.0f);
  c.AddState("Dead", 1.0f, false);
  c.AddAnyStateTransition("Dead").When("Die", true);
  Animator* a = Make(CompileController(std::move(c)));
  // "Die" stays true for the rest of the test, so the condition holds on every later step as well.
  a->SetBool("Die", true);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Dead");
  const uint32_t serial = a->stateSerial();
  Frames(30);
  EXPECT_EQ(a->stateSerial(), serial);
  // One frame on entry plus 30 more without a break. A restart on each step would leave the phase
  // at 1/60.
  EXPECT_NEAR(a->phase(), 31.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorOrInactiveObjectIsFrozen) {
  Animator* a = Make(RunnerController());
  a->SetBool("Run", true);
  // Five frames are about 0.083 s, a sixth of the "Run" cycle, so "Step" at 0.25 s has not fired
  // yet.
  Frames(5);
  const double t = a->normalizedTime();
  const size_t events = log->names.size();

  a->SetEnabled(false);
  // Four whole cycles of "Run" if it were not frozen, so both the time and the event count would
  // show a leak.
  Seconds(2.0f);
  EXPECT_DOUBLE_EQ(a->normalizedTime(), t);
  EXPECT_EQ(log->names.size(), events);
  a->SetBool("Run", false);  // recorded, but no transition while frozen
  Frames(2);
  EXPECT_EQ(a->currentStateName(), "Run");

  a->SetEnabled(true);
  // The value set while frozen is seen by the first step after enabling.
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");

  object->SetActive(false);
  const double idle = a->normalizedTime();
  Frames(10);
  EXPECT_DOUBLE_EQ(a->normalizedTime(), idle);
  object->SetActive(true);
  Frames(1);
  // The time continues from where it stopped; deactivating the object does not reset the state.
  EXPECT_GT(a->normalizedTime(), idle);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheTimeScaleIsZero) {
  // Both figures stay in the world and are stepped by the same frames, so only the unscaled flag
  // sets them apart.
  Animator* scaled = Make(RunnerController(), "Scaled");
  Animator* unscaled = Make(RunnerController(), "Unscaled");
  unscaled->SetUnscaledTime(true);
  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_DOUBLE_EQ(scaled->normalizedTime(), 0.0);
  // 30 frames are 0.5 s of unscaled time, half of the 1 s "Idle" state.
  EXPECT_NEAR(unscaled->normalizedTime(), 0.5, 1e-5);
}

TEST_F(AnimatorTest, UnknownStateOrParameterIsLoggedOnceAndChangesNothing) {
  Animator* a = Make(RunnerController(), "Giant");
  a->SetBool("Run", true);
  Frames(3);
  const double t = a->normalizedTime();

  // Everything below must leave the state, the time and "Run" as they are here; no frame runs
  // until those checks are done.
  LogCapture capture;
  a->Play("Fihgt");
  a->Play("Fihgt");
  a->SetBool("Runn", false);
  EXPECT_FALSE(a->GetBool("Nope"));
  a->SetTrigger("Run");  // a bool, not a trigger

  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_DOUBLE_EQ(a->normalizedTime(), t);
  EXPECT_TRUE(a->GetBool("Run"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Animator on 'Giant' (controller 'runner'): Play('Fihgt') ignored, "
                                                "no state named 'Fihgt'"));
  // The message holds the name twice, so Count counts messages rather than occurrences of the
  // text.
  EXPECT_EQ(capture.Count("Fihgt"), 1) << "logged once, not on every call";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "SetBool('Runn') ignored, no parameter named 'Runn'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "GetBool('Nope') ignored"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "SetTrigger('Run') ignored, it is a bool parameter"));

  // Without any controller the calls are refused the same way.
  GameObject* bare = GameObject::Create("Bare");
  // Added without a controller: later calls have no parameters or states to look in, and a frame
  // must still pass over it.
  Animator* empty = bare->AddComponent<Animator>();
  empty->SetBool("Run", true);
  empty->Play("Idle");
  Frames(1);
  EXPECT_TRUE(capture.Contains("Animator on 'Bare': SetBool('Run') ignored, no controller is set"));
  EXPECT_EQ(empty->currentStateName(), "");
}

TEST_F(AnimatorTest, UncompiledControllerIsRefused) {
  AnimatorController raw;
  raw.name = "raw";
  raw.AddState("Idle", 1.0f);
  LogCapture capture;
  // Wrapped directly in a shared pointer, without going through CompileController.
  Animator* a = Make(std::make_shared<const AnimatorController>(raw));
  // The refused controller is not kept, so the animator is left with none.
  EXPECT_EQ(a->controller(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "controller 'raw' was not compiled"));
}

TEST_F(AnimatorTest, EventsReachEveryComponentOfTheObjectButNotChildren) {
  Animator* a = Make(RunnerController());
  EventLog* second = object->AddComponent<EventLog>();
  GameObject* child = GameObject::Create("Child", &object->transform());
  EventLog* childLog = child->AddComponent<EventLog>();
  a->SetBool("Run", true);
  // One full cycle of "Run": "Step" is crossed at 0.25 s and would next come at 0.75 s.
  Seconds(0.5f);
  EXPECT_EQ(log->names, std::vector<std::string>{"Step"});
  EXPECT_EQ(second->names, std::vector<std::string>{"Step"});
  EXPECT_TRUE(childLog->names.empty());
}

// --- Changes made from event callbacks ------------------------------------------------------

// Two events per step, so a callback's effect on the second one is visible.
std::shared_ptr<const AnimatorController> TwoEventController() {
  AnimatorController c;
  c.name = "two";
  c.AddBool("Other");
  c.AddState("Main", 1.0f).AddEvent(0.1f, "First").AddEvent(0.2f, "Second");
  // The event at 0 shows whether "Other" was merely entered or also advanced: it fires only once
  // the state moves.
  c.AddState("Other", 1.0f).AddEvent(0.0f, "OtherStart");
  c.AddTransition("Main", "Other").When("Other", true);
  return CompileController(std::move(c));
}

TEST_F(AnimatorTest, CallbackDisablingTheAnimatorStopsTheRemainingEvents) {
  Animator* a = Make(TwoEventController());
  a->SetSpeed(15.0f);  // a quarter cycle per frame: both events in the first frame
  log->react = [a](const std::string&) { a->SetEnabled(false); };
  // The extra frames show that "Second" is dropped for good, not held back for a later frame.
  Frames(3);
  EXPECT_EQ(log->names, std::vector<std::string>{"First"});
  EXPECT_FALSE(a->enabled());
}

TEST_F(AnimatorTest, CallbackPlayingAnotherStateDropsTheOldStatesEvents) {
  Animator* a = Make(TwoEventController());
  log->react = [a](const std::string& name) {
    if (name == "First") a->Play("Other");
  };
  // The step reaches past both events at 0.1 and 0.2, so "Second" is already due when the callback
  // calls Play.
  a->Advance(0.5f);
  EXPECT_EQ(log->names, std::vector<std::string>{"First"});
  EXPECT_EQ(a->currentStateName(), "Other");
  // "OtherStart" fires only now: the step in which Play was called ended without advancing the new
  // state.
  a->Advance(0.1f);
  EXPECT_EQ(log->names, (std::vector<std::string>{"First", "OtherStart"}));
}

// Replaces the animator's controller when it hears an event, then reads the event's name: the
// name belongs to the old controller, which must live until the callback is over.
class ControllerSwap : public Component {
  ENGINE_COMPONENT(ControllerSwap)
 public:
  void OnAnimationEvent(std::string_view name) override {
    // The new controller is moved out of next, so this component gives up its own reference and
    // the swap is meant to happen once.
    if (next) gameObject().GetComponent<Animator>()->SetController(std::move(next));
    heard.emplace_back(name);
  }
  std::shared_ptr<const AnimatorController> next;
  std::vector<std::string> heard;
};

TEST_F(AnimatorTest, CallbackReplacingTheControllerEndsTheOldControllersEventsSafely) {
  object = GameObject::Create("Figure");
  Animator* a = object->AddComponent<Animator>(TwoEventController());  // the animator holds the only reference
  auto* swap = object->AddComponent<ControllerSwap>();
  swap->next = RunnerController();
  a->Advance(0.5f);  // both events of "Main" are due
  EXPECT_EQ(swap->heard, std::vector<std::string>{"First"});
  EXPECT_EQ(a->controller()->name, "runner");
  // A new controller begins in its first state, whatever state the old one was in.
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetBool("Run", true);
  // Enters "Run" and advances it to 0.1 / 0.5 = 0.2. The next step ends at 1.2 and so crosses
  // "Step" at 0.5 just once.
  a->Advance(0.1f);
  a->Advance(0.5f);
  EXPECT_EQ(swap->heard, (std::vector<std::string>{"First", "Step"}));
}

TEST_F(AnimatorTest, CallbackSettingAParameterTransitionsInTheSameStep) {
  Animator* a = Make(TwoEventController());
  log->react = [a](const std::string& name) {
    if (name == "First") a->SetBool("Other", true);
  };
  // Stops between "First" at 0.1 and "Second" at 0.2. Transitions are looked at again after the
  // events, so "Other" is entered here, but its event at 0 waits for a later step.
  a->Advance(0.15f);
  EXPECT_EQ(a->currentStateName(), "Other");
  EXPECT_EQ(log->names, std::vector<std::string>{"First"});
}

TEST_F(AnimatorTest, CallbackDestroyingTheObjectInAFrameStopsItsEvents) {
  Animator* a = Make(TwoEventController());
  a->SetSpeed(15.0f);
  Ref<GameObject> alive(object);
  // The names are kept in the test itself, because the log is destroyed together with its object.
  std::vector<std::string> heard;
  log->react = [&](const std::string& name) {
    heard.push_back(name);
    Destroy(object);
  };
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"First"});
  EXPECT_FALSE(alive);
  // Destroying the object also removes its animator from the world's system, so later frames have
  // nothing left to step.
  EXPECT_EQ(AnimationSystem::Of(world).animatorCount(), 0u);
  Frames(2);
}

TEST_F(AnimatorTest, CallbackDestroyingTheObjectOutsideAFrameIsSafe) {
  // Outside a frame Destroy frees at once, in the middle of the event loop.
  Animator* a = Make(TwoEventController());
  Ref<GameObject> alive(object);
  // Counted outside the object. After Advance returns, neither the animator nor the log may be
  // touched.
  int heard = 0;
  log->react = [&](const std::string&) {
    ++heard;
    Destroy(object);
  };
  a->Advance(0.5f);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(alive);
}

TEST_F(AnimatorTest, CallbackDeactivatingTheObjectStopsItsAnimator) {
  Animator* a = Make(TwoEventController());
  a->SetSpeed(15.0f);
  // Captures the fixture rather than the animator, since the object is reached through its member.
  log->react = [this](const std::string&) { object->SetActive(false); };
  Frames(1);
  EXPECT_EQ(log->names, std::vector<std::string>{"First"});
  const double t = a->normalizedTime();
  Frames(5);
  EXPECT_DOUBLE_EQ(a->normalizedTime(), t);
}

// The giant's fight: a looping strike state whose event deals one blow per cycle; the third
// blow decides and switches to Happy, after which no blow lands.
TEST_F(AnimatorTest, FightLoopDealsOneBlowPerCycleUntilTheDecision) {
  AnimatorController c;
  c.name = "giant";
  c.AddBool("Fight");
  c.AddBool("Happy");
  c.AddState("Idle", 1.0f);
  // The blow lands 0.48 s into each 0.8 s cycle. Without the decision the 10 s below would hold
  // about 12 blows.
  c.AddState("Fight", 0.8f).AddEvent(0.6f, "DoDamage");
  c.AddState("Happy", 1.2f);
  c.AddTransition("Idle", "Fight").When("Fight", true);
  c.AddTransition("Fight", "Happy").When("Happy", true);
  Animator* a = Make(CompileController(std::move(c)));
  int blows = 0;
  log->react = [&](const std::string& name) {
    if (name != "DoDamage") return;
    // Set inside the callback, so the state changes in that same step and no fourth blow can
    // follow.
    if (++blows == 3) a->SetBool("Happy", true);
  };
  for (int frame = 0; frame < 600; ++frame) {
    a->SetBool("Fight", true);  // the encounter sets it every frame
    Frames(1);
  }
  EXPECT_EQ(blows, 3);
  // No transition leaves "Happy", so "Fight" being set on every frame cannot restart the strikes.
  EXPECT_EQ(a->currentStateName(), "Happy");
}

TEST_F(AnimatorTest, InstantiatedCopySharesTheControllerAndKeepsItsState) {
  auto controller = RunnerController();
  Animator* a = Make(controller);
  a->SetBool("Run", true);
  Frames(4);
  GameObject* copy = Instantiate(*object);
  Animator* b = copy->GetComponent<Animator>();
  ASSERT_NE(b, nullptr);
  // The same controller object, not a copy of it; parameters, state and time belong to each
  // animator.
  EXPECT_EQ(b->controller(), controller.get());
  EXPECT_EQ(b->currentStateName(), "Run");
  EXPECT_TRUE(b->GetBool("Run"));
  EXPECT_DOUBLE_EQ(b->normalizedTime(), a->normalizedTime());

  // Only the copy's parameter changes, and the original must stay in "Run".
  b->SetBool("Run", false);
  Frames(1);
  EXPECT_EQ(b->currentStateName(), "Idle");
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_EQ(AnimationSystem::Of(world).animatorCount(), 2u);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndBadSpeedIsRefused) {
  Animator* a = Make(RunnerController());
  a->SetSpeed(2.0f);
  Seconds(0.25f);
  // 0.25 s at double speed is 0.5 s of the 1 s "Idle" state.
  EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-5);
  LogCapture capture;
  a->SetSpeed(-1.0f);
  // A refused speed leaves the previous one in force.
  EXPECT_FLOAT_EQ(a->speed(), 2.0f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "speed -1.000000 refused"));
}

}  // namespace
