/*
 * Keeps the chop animator disabled until a callback in onAction has counted the delay down, then
 * enables it and removes itself.
 */
#include "level/traps/ObsKnife.h"

#include "level/Countdown.h"
#include "platform/time/Time.h"

void ObsKnife::Start() {
  if (engine::Animator* chop = animator.get()) chop->SetEnabled(false);
  time_ = delay;
  onAction.Add([this] {
    time_ -= engine::Time::deltaTime();
    if (time_ > kCountdownSlack) return;
    if (engine::Animator* chop = animator.get()) chop->SetEnabled(true);
    onAction.RemoveCurrent();
  });
}
