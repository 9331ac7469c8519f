/*
 * Runs the boss from its watch to its death. ResetItem arms a per-frame step in actionUpdate,
 * which Update runs; that step measures the distance to the crowd's front, then disarms itself and
 * hands both sides to CrowdEncounters. Member contacts wear the boss down through the shared
 * health, which drives its size and its label. Until ResetItem has run there is no step, so no
 * fight starts.
 */
#include "level/bosses/ObsBoss.h"

#include <string>

#include <glm/geometric.hpp>

#include "crowd/CrowedCtrl.h"
#include "crowd/encounters/CrowdEncounters.h"
#include "flow/content/Tuning.h"
#include "platform/scene/GameObject.h"

CrowedCtrl* ObsBoss::crownCtrl() const { return CrowedCtrl::Ins; }

void ObsBoss::ResetItem() {
  // Stored before the label is shown, because ShowBossHealth divides by it to fill the bar.
  _initHealth = health;
  ShowBossHealth(health);
  if (engine::TextLabel* label = txt.get()) label->color = colorBoss;
  PlayAnim(TypeAnimObs::Idle);
  actionUpdate = [this] { UpdateActiveObs(); };
}

void ObsBoss::Update() {
  TypeAnimObs requested;
  if (DeveloperAnimationKey(requested)) PlayAnim(requested);
  if (!actionUpdate) return;
  // Clearing a std::function destroys the lambda it holds, so running the member directly would
  // destroy the code in mid-call.
  const std::function<void()> step = actionUpdate;  // the step may clear actionUpdate
  step();
}

void ObsBoss::UpdateActiveObs() {
  CrowedCtrl* crowd = crownCtrl();
  if (!crowd) return;
  const float front = crowd->transform().position().z + crowd->cRadius * static_cast<float>(crowd->allCircleMan.size());
  // radiuDistance counts twice, here and in the test below. With the boss at z 50 and a radius of
  // 3, the fight starts once the front reaches 44, six units short of it.
  const float gap = (transform().position().z - radiuDistance) - front;
  if (gap > radiuDistance) return;
  actionUpdate = nullptr;
  CrowdEncounters::FightWithBoss(*crowd, *this);
}

void ObsBoss::OnCollisionWithMan(Man& man) {
  // Health is tested before it is lowered: a boss at 1 shows 1 and drops to 0, and the next
  // contact shows 0 and plays Death. That last contact returns early, so here it neither removes a
  // member nor adds one.
  if (health <= 0) {
    DisableBossAgent();
    PlayAnim(TypeAnimObs::Death);
    TurnOff();
    ShowBossHealth(health);
    return;
  }
  CrowedCtrl* crowd = crownCtrl();
  const bool sameColour = crowd && crowd->colorCrowned == colorBoss;
  PlayAnim(TypeAnimObs::Fight);
  if (crowd) {
    if (sameColour) crowd->IncreCrowedInPositon(1, transform().position());
    else crowd->RemoveManImm(&man);
  }
  UpdateSizeBoss();
  ShowBossHealth(health);
  --health;
}

void ObsBoss::UpdateSizeBoss() {
  const Tuning::Boss& tuning = Tuning::Get().boss;
  if (health > tuning.shrinkFromHealth) return;
  const glm::vec3 scale = transform().localScale();
  const glm::vec3 smallest(tuning.smallestScale);
  if (glm::length(scale) > glm::length(smallest)) transform().SetLocalScale(scale - glm::vec3(tuning.shrinkPerHit));
  else transform().SetLocalScale(smallest);
}

void ObsBoss::ShowBossHealth(int value) {
  engine::TextLabel* label = txt.get();
  if (!label) return;
  label->text = std::to_string(value);
  // The guard keeps a boss that starts with 0 health from dividing by zero; its bar is empty.
  label->badge.fill = _initHealth > 0 ? static_cast<float>(value) / static_cast<float>(_initHealth) : 0.0f;
}

void ObsBoss::DisableBossAgent() {
  if (auto* agent = gameObject().GetComponent<engine::NavAgent>()) agent->SetEnabled(false);
}

