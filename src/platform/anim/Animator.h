#pragma once
// Plays an AnimatorController on a game object: holds the parameter values, the current state
// and its normalised time, takes transitions and fires the state's events. It poses nothing
// itself: the renderer (and anything else) reads currentStateName() and phase().
//
// While the component is disabled (or its object inactive) it is frozen: time, events and
// transitions stop; parameters can still be set and Play still switches state.
//
// Asking for a state or parameter the controller does not have writes one error line per
// animator, call and name (not one per frame), and changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace engine {

class Animator final : public Component {
  ENGINE_COMPONENT(Animator)

 public:
  // Most cycles of one looping state whose events fire in a single step; a longer step (a very
  // short state after a long pause on unscaled time) skips the earlier cycles' events.
  static constexpr int kMaxCyclesPerStep = 64;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // Copies (Instantiate) share the controller and keep parameters, state and time.
  void Fields(auto& v) { v(controller_, values_, state_, time_, stateSerial_, speed_, unscaledTime_); }

  // Replaces the controller: parameters take their defaults, the default state starts at time 0.
  // A controller that is not compiled (CompileController) is refused with an error line.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // --- Parameters (linear search over the controller's parameters) --------------------------
  void SetBool(std::string_view name, bool value);
  // Unknown names read as false.
  bool GetBool(std::string_view name) const;
  // Sets a trigger until a transition consumes it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // --- States ---------------------------------------------------------------------------
  // Switches to the state at once, at the given normalised time (clamped to 0..1). Events at
  // exactly that time fire on the next step.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  bool HasState(std::string_view name) const;
  bool IsInState(std::string_view name) const;
  // The current state's name; empty without a controller.
  const std::string& currentStateName() const;
  int currentStateIndex() const { return state_; }
  // Cycles played since the state was entered: 2.25 is a quarter into the third cycle. A
  // non-looping state stops at 1.
  double normalizedTime() const { return time_; }
  // Position within the current cycle, 0..1 (1 for a finished non-looping state).
  float phase() const;
  // Bumped at every state change (transition or Play), to notice a restart of the same state.
  uint32_t stateSerial() const { return stateSerial_; }

  // Multiplies every state's speed; negative or non-finite values are refused.
  void SetSpeed(float speed);
  float speed() const { return speed_; }
  // Steps on unscaled time (UI that must move while the game's time scale is 0).
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  bool unscaledTime() const { return unscaledTime_; }

  // Advances by `seconds` of animation time: transitions whose conditions already hold, then
  // time and the events passed, then transitions reached during the step (at most one
  // transition per step). AnimationSystem calls it for every enabled animator; it also works on
  // a disabled one (tests, tools). Event callbacks may change parameters, Play, disable or
  // destroy this animator or its object: the step stops where it stands when that happens.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  WorldSystem* RegistersWith() const override;

 private:
  friend class AnimationSystem;

  int ParameterIndex(std::string_view name, const char* action) const;
  int StateIndex(std::string_view name, const char* action) const;
  void ReportMissing(const char* kind, std::string_view name, const char* action) const;
  void Report(std::string key, const std::string& text) const;
  std::string Label() const;

  void Enter(int state, double normalizedTime);
  bool TryTransition(double from, double to);
  bool ExitTimeReached(const AnimatorController::Transition& t, double from, double to) const;
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  // Fires the events of the current state passed between `from` and `to`; false when a
  // callback changed the state or stopped this animator.
  bool FireEvents(double from, double to);
  bool SendEvent(const std::string& eventName, uint32_t serial);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<uint8_t> values_;  // one per controller parameter
  int state_ = -1;
  double time_ = 0.0;
  uint32_t stateSerial_ = 0;
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
  int systemSlot_ = -1;
  mutable std::vector<std::string> reported_;  // faults already logged, by action and name
};

}  // namespace engine
