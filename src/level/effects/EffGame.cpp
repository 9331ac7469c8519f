#include "level/effects/EffGame.h"

#include "crowd/PoolGame.h"
#include "level/Countdown.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void EffGame::OnActionDelay() {
  time_ = delay;
  onAction.Clear();  // a countdown cut short by an outside deactivation does not run twice
  onAction.Add([this] {
    time_ -= engine::Time::deltaTime();
    if (time_ >= -kCountdownSlack) return;
    gameObject().SetActive(false);
    if (PoolGame* pool = PoolGame::Ins()) pool->DestroyEff(&gameObject());
    onAction.RemoveCurrent();
  });
}
