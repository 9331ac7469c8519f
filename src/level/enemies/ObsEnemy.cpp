/*
 * Runs a chaser as one replaceable step, called from Update. ActiveToPlayer waits until the crowd
 * is in range, then hands over to Retarget, which picks again when the chosen member is gone. A
 * trigger contact ends the chase in either step, and isDestroy limits it to one victim.
 */
#include "level/enemies/ObsEnemy.h"

#include <glm/geometric.hpp>

#include "crowd/Man.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"

void ObsEnemy::Awake() {
  player = world().FindObjectOfType<CrowedCtrl>();
  actionUpdate = [this] { ActiveToPlayer(); };
}

void ObsEnemy::Update() {
  if (!actionUpdate) return;
  const std::function<void()> step = actionUpdate;  // the step may replace actionUpdate
  step();
}

bool ObsEnemy::RunAtRandomMember() {
  CrowedCtrl* crowd = player.get();
  if (!crowd || crowd->allMan.empty()) return false;
  // The empty check above keeps this range valid; with 5 members the index is 0 to 4.
  const int index = engine::Random::Range(0, static_cast<int>(crowd->allMan.size()));
  target_ = crowd->allMan[static_cast<size_t>(index)];
  if (Man* man = target_.get()) {
    // The old tween is stopped first, or two moves would pull at the same transform. The new one
    // aims at where the member stands now.
    engine::Tweens::Kill(transform());
    engine::Tweens::Move(transform(), man->transform().position(), Tuning::Get().enemy.dashSeconds);
  }
  return true;
}

void ObsEnemy::ActiveToPlayer() {
  CrowedCtrl* crowd = player.get();
  if (!crowd || glm::distance(crowd->transform().position(), transform().position()) > radius) return;
  if (crowd->allMan.empty()) return;  // nobody to run at: the level is over
  engine::Debug::Log("Active Move Player");
  RunAtRandomMember();
  actionUpdate = [this] { Retarget(); };
}

// Members die by going back to the pool, so a target that died reads as gone too.
void ObsEnemy::Retarget() {
  const Man* man = target_.get();
  if (man && !man->isDead()) return;
  RunAtRandomMember();
}

void ObsEnemy::OnTriggerEnter(engine::Collider& other) {
  if (isDestroy || other.gameObject().layer() != Man::kLayer) return;
  Man* man = other.gameObject().GetComponent<Man>();
  if (!man || man->isDead()) return;
  isDestroy = true;
  if (CrowedCtrl* crowd = player ? player.get() : CrowedCtrl::Ins) crowd->RemoveMan(man);
  engine::Destroy(&gameObject());
  actionUpdate = nullptr;
}
