/*
 * Runs the burst's countdown each frame and then retires its object.
 */
#include "crowd/PopPlaceholder.h"

#include "crowd/PoolGame.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void PopPlaceholder::Update() {
  remaining_ -= engine::Time::deltaTime();
  if (remaining_ >= 0.0f) return;
  gameObject().SetActive(false);
  // With no pool, the object just stays inactive.
  if (PoolGame* pool = PoolGame::Ins()) pool->DestroyEff(&gameObject());
}
