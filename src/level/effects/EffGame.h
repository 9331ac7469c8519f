#pragma once
// The timer on every pooled effect object: each time the pool activates the object it shows for
// `delay` seconds, then deactivates itself and goes back to the pool (PoolGame::DestroyEff).
#include "crowd/ActionList.h"
#include "level/effects/TypeEff.h"
#include "platform/scene/Component.h"

class EffGame : public engine::Component {
  ENGINE_COMPONENT(EffGame)

 public:
  float delay = 1.0f;  // seconds one showing lasts
  TypeEff typeEff = TypeEff::ManDie;
  ActionList onAction;  // the countdown, while it runs

  EffGame() = default;
  // Copies keep the settings; a countdown starts with each activation of their own.
  // Copies keep the settings; the countdown starts afresh.
  void Fields(auto& v) { v(delay, typeEff); }

  // Seconds left of the current showing.
  float timeLeft() const { return time_; }

  // Starts the countdown from `delay`; once the time left is below 0 the object deactivates,
  // returns to the pool and the countdown ends.
  void OnActionDelay();

  void OnEnable() override { OnActionDelay(); }
  void Update() override { onAction.Invoke(); }

 private:
  float time_ = 0.0f;
};
