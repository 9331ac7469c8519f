/*
 * Runs a compiled state machine for one component, with state_ and time_ as the playing position
 * and values_ parallel to the controller's parameters. Advance tries a transition, moves time_ on,
 * sends the events passed and, if no transition was taken yet, tries again over the span just
 * played. Switching to a state goes through Enter, which raises stateSerial_; event delivery
 * compares that serial after each callback to notice a switch. Lookups by name report a miss once
 * and otherwise leave the animator as it was.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

namespace {
// currentStateName returns a reference, so the case without a state needs a string that outlives
// the call.
const std::string kNoState;

std::string Quoted(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.push_back('\'');
  quoted.append(name);
  quoted.push_back('\'');
  return quoted;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Refused before a member is touched, so the previous controller keeps playing. Null passes this
  // test and leaves the animator without a state, at state_ -1.
  if (controller && !controller->compiled) {
    Debug::LogError("Animator: controller '" + controller->name + "' was not compiled; call CompileController");
    return;
  }
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  time_ = 0.0;
  // A name missing from the old controller may exist in the new one, so misses count afresh.
  reported_.clear();
  if (!controller_) return;
  for (const AnimatorController::Parameter& p : controller_->parameters) values_.push_back(p.defaultValue ? 1 : 0);
  Enter(controller_->defaultStateIndex, 0.0);
}

// --- Lookups and reports -------------------------------------------------------------------

std::string Animator::Label() const {
  std::string label = "Animator on '" + gameObject().name() + "'";
  if (controller_) label += " (controller '" + controller_->name + "')";
  return label;
}

void Animator::Report(std::string key, const std::string& text) const {
  // reported_ is mutable because const lookups such as GetBool end up here too.
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(std::move(key));
  Debug::LogError(text);
}

int Animator::ParameterIndex(std::string_view name, const char* action) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) ReportMissing("parameter", name, action);
  return index;
}

int Animator::StateIndex(std::string_view name, const char* action) const {
  const int index = controller_ ? controller_->FindState(name) : -1;
  if (index < 0) ReportMissing("state", name, action);
  return index;
}

void Animator::ReportMissing(const char* kind, std::string_view name, const char* action) const {
  const std::string quoted = Quoted(name);
  const std::string why = controller_ ? std::string("no ") + kind + " named " + quoted : "no controller is set";
  // The key joins call and name, such as SetBool'Run', so a GetBool of the same missing name still
  // gets its own line.
  Report(std::string(action) + quoted, Label() + ": " + action + "(" + quoted + ") ignored, " + why);
}

// --- Parameters ----------------------------------------------------------------------------

void Animator::SetBool(std::string_view name, bool value) {
  const int index = ParameterIndex(name, "SetBool");
  if (index >= 0) values_[index] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const int index = ParameterIndex(name, "GetBool");
  return index >= 0 && values_[index] != 0;
}

void Animator::SetTrigger(std::string_view name) {
  const int index = ParameterIndex(name, "SetTrigger");
  if (index < 0) return;
  // A bool has to be refused: TryTransition clears only triggers, so a bool set here would stay
  // set after the transition.
  if (controller_->parameters[index].type != AnimatorParameterType::Trigger) {
    const std::string quoted = Quoted(name);
    Report("SetTrigger" + quoted, Label() + ": SetTrigger(" + quoted + ") ignored, it is a bool parameter");
    return;
  }
  values_[index] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = ParameterIndex(name, "ResetTrigger");
  if (index >= 0 && controller_->parameters[index].type == AnimatorParameterType::Trigger) values_[index] = 0;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// --- States --------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int index = StateIndex(stateName, "Play");
  if (index < 0) return;
  // The finite test comes first because std::clamp passes NaN through. Infinity also starts at 0,
  // not at 1.
  const float start = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
  Enter(index, start);
}

bool Animator::HasState(std::string_view name) const { return controller_ && controller_->FindState(name) >= 0; }

bool Animator::IsInState(std::string_view name) const {
  return state_ >= 0 && controller_->states[state_].name == name;
}

const std::string& Animator::currentStateName() const {
  return state_ >= 0 ? controller_->states[state_].name : kNoState;
}

float Animator::phase() const {
  if (state_ < 0) return 0.0f;
  if (!controller_->states[state_].loop) return static_cast<float>(std::min(time_, 1.0));
  // Time 2.25 gives 0.25, and a loop standing exactly on 3.0 gives 0.
  return static_cast<float>(time_ - std::floor(time_));
}

void Animator::SetSpeed(float speed) {
  // FireEvents and ExitTimeReached expect time to run forward, which a negative speed would break.
  // Zero is accepted: time stands still while transitions are still tried.
  if (!std::isfinite(speed) || speed < 0.0f) {
    Debug::LogError(Label() + ": speed " + std::to_string(speed) + " refused, it must be 0 or above");
    return;
  }
  speed_ = speed;
}

void Animator::Enter(int state, double normalizedTime) {
  state_ = state;
  time_ = normalizedTime;
  ++stateSerial_;
}

// --- Stepping ------------------------------------------------------------------------------

void Animator::Advance(float seconds) {
  if (!controller_ || state_ < 0) return;
  // A bad step counts as zero instead of returning, so transitions whose conditions hold are still
  // taken.
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  // The span is empty here, so an exit time below 1 on a looping state cannot match; it waits for
  // the call after the events.
  const bool switched = TryTransition(time_, time_);
  const AnimatorController::State& state = controller_->states[state_];
  const double from = time_;
  // The state and its time are read after the transition, so the step plays the state just
  // entered. With both speeds at 1, 0.1 seconds of a 0.5 second state adds 0.2 cycles.
  double to = from + static_cast<double>(seconds) * speed_ * state.speed / state.length;
  if (!state.loop) to = std::min(to, 1.0);
  // Stored before the events go out: callbacks see the time at the end of the step, and a Play
  // from one of them is not overwritten.
  time_ = to;

  if (!FireEvents(from, to)) return;  // this animator may be gone: touch nothing
  if (!switched) TryTransition(from, to);
}

bool Animator::TryTransition(double from, double to) {
  const auto take = [&](int index) {
    const AnimatorController::Transition& t = controller_->transitions[index];
    // Both tests pass before a trigger is cleared, so a transition that is not taken consumes
    // nothing.
    if (!ExitTimeReached(t, from, to) || !ConditionsHold(t)) return false;
    for (const AnimatorController::Condition& c : t.conditions)
      if (c.value && controller_->parameters[c.parameterIndex].type == AnimatorParameterType::Trigger)
        values_[c.parameterIndex] = 0;
    // The new state starts at 0; time played beyond the exit point is not carried over.
    Enter(t.toState, 0.0);
    return true;
  };
  for (int index : controller_->anyStateTransitions) {
    const AnimatorController::Transition& t = controller_->transitions[index];
    // Without this skip, a bool that stays true would restart its target state on each step.
    if (t.toState == state_ && !t.canTransitionToSelf) continue;
    if (take(index)) return true;
  }
  for (int index : controller_->transitionsFrom[state_])
    if (take(index)) return true;
  return false;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& t, double from, double to) const {
  if (!t.exitTime) return true;
  const double exit = *t.exitTime;
  // With exit 0.75, a step from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0 and
  // matches; the next step, to 1.9, gives 1 and 1 and does not.
  if (controller_->states[state_].loop && exit < 1.0) {
    // Some cycle c has its exit point c + exit in (from, to].
    return std::floor(to - exit) > std::floor(from - exit);
  }
  // Unlike the crossing test, this stays true once reached, so a transition whose conditions hold
  // later can still be taken.
  return time_ >= exit;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const AnimatorController::Condition& c : t.conditions)
    if ((values_[c.parameterIndex] != 0) != c.value) return false;
  return true;
}

bool Animator::FireEvents(double from, double to) {
  const AnimatorController::State& state = controller_->states[state_];
  if (state.events.empty() || !(to > from)) return true;
  // Kept while events go out: a callback may replace the controller whose events are read.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const uint32_t serial = stateSerial_;

  if (!state.loop) {
    // Events in [from, to); the state's end (time 1) also fires events placed exactly there.
    if (from >= 1.0) return true;
    // An event at 0.5 waits when a step ends on 0.5 and fires in the step that starts there, so it
    // is sent once.
    for (const AnimatorController::Event& e : state.events)
      if (e.normalizedTime >= from && (e.normalizedTime < to || to >= 1.0))
        if (!SendEvent(e.name, serial)) return false;
    return true;
  }

  // Each cycle's events in [from, to), so a long step fires every crossing in order.
  const double lastCycle = std::floor(to);
  double cycle = std::floor(from);
  // Going from 0 to 100.5, the last cycle is 100 and the loop starts at 37, which leaves 64
  // cycles.
  if (lastCycle - cycle >= kMaxCyclesPerStep) {
    cycle = lastCycle - (kMaxCyclesPerStep - 1);
    Report("#cycles", Label() + ": a step spanned more than " + std::to_string(kMaxCyclesPerStep) +
                          " cycles of state '" + state.name + "'; the events of the earlier cycles were skipped");
  }
  // For an event at 0.5, a step from 0.8 to 2.2 tests 0.5, 1.5 and 2.5 and sends only the one at
  // 1.5.
  for (; cycle <= lastCycle; cycle += 1.0) {
    for (const AnimatorController::Event& e : state.events) {
      const double at = cycle + e.normalizedTime;
      if (at >= from && at < to && !SendEvent(e.name, serial)) return false;
    }
  }
  return true;
}

bool Animator::SendEvent(const std::string& eventName, uint32_t serial) {
  const Ref<Animator> self(this);
  GameObject& object = gameObject();
  // An animator stepped while disabled must still deliver events, so only a change from running to
  // stopped ends the step.
  const bool wasRunning = isActiveAndEnabled();
  const Ref<GameObject> owner(&object);
  // Index and size are read again on each turn because a callback may change the component list.
  for (size_t i = 0; i < object.components().size(); ++i) {
    object.components()[i]->OnAnimationEvent(eventName);
    // Must precede the next test, which reads this animator and its object.
    if (!self || !owner) return false;
    if (stateSerial_ != serial || object.isDestroying() || (wasRunning && !isActiveAndEnabled())) return false;
  }
  return true;
}

// --- Registration --------------------------------------------------------------------------

void Animator::OnEnable() { AnimationSystem::Of(world()).Add(*this); }

void Animator::OnDisable() {
  if (AnimationSystem* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::OnDestroy() { OnDisable(); }

WorldSystem* Animator::RegistersWith() const { return &AnimationSystem::Of(world()); }

}  // namespace engine
