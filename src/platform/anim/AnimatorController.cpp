/*
 * Builds controller descriptions and compiles them into the form that animators play. The Add
 * helpers store states and parameters by name; CompileController takes the description by value,
 * and Resolve checks it, turns names into indices and groups transitions by source state. The
 * first fault ends the work and travels back as text, an empty string meaning success. Only a
 * description that passed is marked compiled and shared as const, so playing code can use its
 * indices without range checks.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

AnimatorController::Parameter& AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
  parameters.push_back({std::move(parameterName), AnimatorParameterType::Bool, defaultValue});
  return parameters.back();
}

// The default is fixed at false, so a trigger starts unset.
AnimatorController::Parameter& AnimatorController::AddTrigger(std::string parameterName) {
  parameters.push_back({std::move(parameterName), AnimatorParameterType::Trigger, false});
  return parameters.back();
}

AnimatorController::State& AnimatorController::AddState(std::string stateName, float lengthSeconds, bool loop,
                                                        float speed) {
  State state;
  state.name = std::move(stateName);
  state.length = lengthSeconds;
  state.loop = loop;
  state.speed = speed;
  states.push_back(std::move(state));
  return states.back();
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string fromState, std::string toState) {
  Transition transition;
  transition.from = std::move(fromState);
  transition.to = std::move(toState);
  transitions.push_back(std::move(transition));
  return transitions.back();
}

AnimatorController::Transition& AnimatorController::AddAnyStateTransition(std::string toState) {
  // Stored as an ordinary transition whose source is "*"; ResolveTransition recognises that name
  // and looks up no source state.
  return AddTransition(std::string(kAnyState), std::move(toState));
}

// Returns the first match, which the duplicate checks below depend on.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

namespace {

bool IsFraction(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f; }

// Returns the first fault as "field: problem", or an empty string.
std::string CheckParameters(const AnimatorController& c) {
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    const std::string field = "parameters[" + std::to_string(i) + "]";
    if (c.parameters[i].name.empty()) return field + ".name: must not be empty";
    // The search finds the first holder of a name: if entries 0 and 2 are both "Run", entry 2 gets
    // back 0 and is reported as the duplicate.
    if (c.FindParameter(c.parameters[i].name) != static_cast<int>(i))
      return field + ".name: '" + c.parameters[i].name + "' is declared twice";
  }
  return {};
}

std::string CheckStates(const AnimatorController& c) {
  // Guarantees that index 0 exists, which Resolve uses when no default state is named.
  if (c.states.empty()) return "states: at least one state is needed";
  for (size_t i = 0; i < c.states.size(); ++i) {
    const AnimatorController::State& s = c.states[i];
    const std::string field = "states[" + std::to_string(i) + "]";
    if (s.name.empty()) return field + ".name: must not be empty";
    // A state with this name could never be the source of a transition, since "*" is read there as
    // the any-state.
    if (s.name == AnimatorController::kAnyState) return field + ".name: '*' names the any-state";
    if (c.FindState(s.name) != static_cast<int>(i)) return field + ".name: '" + s.name + "' is declared twice";
    // Animator::Advance divides by the length, so zero must not get through.
    if (!std::isfinite(s.length) || s.length <= 0.0f) return field + ".length: must be above 0 seconds";
    if (!std::isfinite(s.speed) || s.speed < 0.0f) return field + ".speed: must be 0 or above";
    for (size_t e = 0; e < s.events.size(); ++e) {
      const std::string eventField = field + ".events[" + std::to_string(e) + "]";
      if (!IsFraction(s.events[e].normalizedTime)) return eventField + ".time: must be within 0..1";
      if (s.events[e].name.empty()) return eventField + ".name: must not be empty";
    }
  }
  return {};
}

std::string ResolveTransition(const AnimatorController& c, AnimatorController::Transition& t,
                              const std::string& field) {
  // For the any-state, fromState is left at its initial -1, by which Resolve picks the list.
  if (t.from != AnimatorController::kAnyState) {
    t.fromState = c.FindState(t.from);
    if (t.fromState < 0) return field + ".from: no state named '" + t.from + "'";
  }
  t.toState = c.FindState(t.to);
  if (t.toState < 0) return field + ".to: no state named '" + t.to + "'";
  // Values above 1 are allowed: 2.5 on a looping state means two and a half cycles after entry.
  if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f))
    return field + ".exitTime: must be 0 or above";
  if (t.conditions.empty() && !t.exitTime)
    return field + ": needs a condition or an exit time (it would fire on every frame)";
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    AnimatorController::Condition& condition = t.conditions[k];
    // The index also addresses Animator's values_, which is filled in the same parameter order.
    condition.parameterIndex = c.FindParameter(condition.parameter);
    if (condition.parameterIndex < 0)
      return field + ".conditions[" + std::to_string(k) + "].parameter: no parameter named '" +
             condition.parameter + "'";
  }
  return {};
}

std::string Resolve(AnimatorController& c) {
  // Parameters and states are checked before transitions, whose name lookups need unique names to
  // have one clear answer.
  if (std::string fault = CheckParameters(c); !fault.empty()) return fault;
  if (std::string fault = CheckStates(c); !fault.empty()) return fault;
  c.defaultStateIndex = c.defaultState.empty() ? 0 : c.FindState(c.defaultState);
  if (c.defaultStateIndex < 0) return "defaultState: no state named '" + c.defaultState + "'";

  // Rebuilt from nothing, so a description that already carries these lists does not end up with
  // indices twice.
  c.anyStateTransitions.clear();
  c.transitionsFrom.assign(c.states.size(), {});
  for (size_t i = 0; i < c.transitions.size(); ++i) {
    AnimatorController::Transition& t = c.transitions[i];
    if (std::string fault = ResolveTransition(c, t, "transitions[" + std::to_string(i) + "]"); !fault.empty())
      return fault;
    // Indices are added in declaration order, and Animator takes the first transition that
    // qualifies, so an earlier declaration has priority.
    auto& list = t.fromState < 0 ? c.anyStateTransitions : c.transitionsFrom[t.fromState];
    list.push_back(static_cast<int>(i));
  }
  // FireEvents sends events in list order, so they must be sorted by time. The stable sort keeps
  // events at the same time in their declared order. CheckStates has already refused NaN times,
  // which would break the comparison.
  for (AnimatorController::State& s : c.states)
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const auto& a, const auto& b) { return a.normalizedTime < b.normalizedTime; });
  return {};
}

}  // namespace

std::shared_ptr<const AnimatorController> CompileController(AnimatorController description, std::string_view source,
                                                            std::string* error) {
  std::string fault = Resolve(description);
  if (!fault.empty()) {
    std::string text = std::string(source) + ": " + fault;
    Debug::LogError("Animator controller " + text);
    // Moved only after the log line has used the text; on success the caller's string is left
    // untouched.
    if (error) *error = std::move(text);
    return nullptr;
  }
  // Animator::SetController refuses a controller without this flag, so it is set only once Resolve
  // has found no fault.
  description.compiled = true;
  return std::make_shared<const AnimatorController>(std::move(description));
}

}  // namespace engine
