#pragma once
// An animation state machine described as data: parameters with defaults, states (length, loop,
// speed, events at normalised times) and transitions on parameter conditions. Build one in code
// or load it from JSON (AnimatorControllerJson.h), then compile it once; every Animator that
// plays it shares the compiled, read-only controller.
//
//   AnimatorController c;
//   c.name = "man";
//   c.AddBool("Run");
//   c.AddState("Idle", 1.0f);
//   c.AddState("Run", 0.6f).AddEvent(0.5f, "Step");
//   c.AddTransition("Idle", "Run").When("Run", true);
//   c.AddTransition("Run", "Idle").When("Run", false);
//   std::shared_ptr<const AnimatorController> man = CompileController(std::move(c));
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorController {
  // Names the any-state as the source of a transition.
  static constexpr std::string_view kAnyState = "*";

  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
  };

  // Delivered as OnAnimationEvent(name) to every component of the animator's object when the
  // state's normalised time passes `normalizedTime` (0..1), once per cycle of a looping state.
  struct Event {
    float normalizedTime = 0.0f;
    std::string name;
  };

  struct State {
    std::string name;
    float length = 1.0f;  // seconds per cycle at speed 1; above 0
    bool loop = true;     // a non-looping state holds its last frame (normalised time 1)
    float speed = 1.0f;   // 0 or above
    std::vector<Event> events;

    State& AddEvent(float normalizedTime, std::string eventName) {
      events.push_back({normalizedTime, std::move(eventName)});
      return *this;
    }
  };

  // A bool parameter must equal `value`; a trigger must be set (value true) and is consumed
  // when the transition is taken.
  struct Condition {
    std::string parameter;
    bool value = true;
    int parameterIndex = -1;  // filled by CompileController
  };

  // Taken when every condition holds and, with an exit time, once the source state has played
  // that far: on a looping state with exitTime below 1, in the step whose time passes exitTime
  // in some cycle; otherwise from the moment the normalised time has reached it. A transition
  // needs at least one condition or an exit time.
  struct Transition {
    std::string from;  // a state name, or kAnyState
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    // An any-state transition whose target is the current state restarts it only when set.
    bool canTransitionToSelf = false;
    int fromState = -1;  // filled by CompileController; -1 for the any-state
    int toState = -1;

    Transition& When(std::string parameterName, bool wanted = true) {
      conditions.push_back({std::move(parameterName), wanted, -1});
      return *this;
    }
    Transition& ExitTime(float normalizedTime) {
      exitTime = normalizedTime;
      return *this;
    }
  };

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  // empty: the first state

  // Filled by CompileController: transition indices checked from the any-state (first) and from
  // each state, in declaration order, and the index of the default state.
  std::vector<int> anyStateTransitions;
  std::vector<std::vector<int>> transitionsFrom;
  int defaultStateIndex = 0;
  bool compiled = false;

  // Builder helpers. The returned references are valid until the next Add of the same kind.
  Parameter& AddBool(std::string parameterName, bool defaultValue = false);
  Parameter& AddTrigger(std::string parameterName);
  State& AddState(std::string stateName, float lengthSeconds, bool loop = true, float speed = 1.0f);
  Transition& AddTransition(std::string fromState, std::string toState);
  Transition& AddAnyStateTransition(std::string toState);

  // Linear searches by name; -1 when absent.
  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;
};

// Checks the description and resolves every name to an index; sorts each state's events by
// time. On a fault returns nullptr, logs an error naming `source` and the field, and puts the
// same text in `error` when given. Runs once per controller, not per animator.
std::shared_ptr<const AnimatorController> CompileController(AnimatorController description,
                                                            std::string_view source = "controller",
                                                            std::string* error = nullptr);

}  // namespace engine
