#pragma once
// A chopping knife: its animation (and with it the danger of its blade) starts only once
// `delay` seconds have passed since the knife was created, so knives side by side can chop out
// of step. Touching the blade kills (Obs).
#include "crowd/ActionList.h"
#include "level/Obs.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"

class ObsKnife : public Obs {
  ENGINE_COMPONENT(ObsKnife)

 public:
  engine::Ref<engine::Animator> animator;  // the knife's chop
  float delay = 0.2f;                      // seconds before the chop starts
  ActionList onAction;                     // the countdown, while it runs

  ObsKnife() = default;
  // Copies keep the settings; their countdown starts with their own creation step.
  // Copies keep the chop and its delay; the countdown starts afresh.
  void Fields(auto& v) {
    Obs::Fields(v);
    v(animator, delay);
  }

  // Remaining countdown in seconds.
  float timeLeft() const { return time_; }

  // Creation step (ResetItem is not called): animator off, countdown from `delay`.
  void Start() override;
  // Runs the countdown; at 0 or below the animator is enabled and the countdown ends.
  void Update() override { onAction.Invoke(); }

 private:
  float time_ = 0.0f;
};
