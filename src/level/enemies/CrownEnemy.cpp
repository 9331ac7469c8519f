/*
 * Lays an enemy crowd out once, then drives it by the step held in actionUpdate. ResetItem
 * installs the watch, UpdateActiveObs clears or replaces it once the player is near, and Chase
 * clears itself when no member is left. An encounter from CrowdEncounters takes over for a join or
 * a body fight.
 */
#include "level/enemies/CrownEnemy.h"

#include "crowd/encounters/CrowdEncounters.h"

void CrownEnemy::Awake() {
  if (Man* memberTemplate = objMan.get()) {
    memberTemplate->gameObject().SetActive(true);
    memberTemplate->gameObject().SetActive(false);
  }
  AddRingsForAmount();
  AddRing(0, 1, 0.0f);
  AddRing(1, cAmountPerCircleMan, cRadius);
  IncreCrowed(amountEnemy);
  k = GetAmountmanCurr() - 1;
  PlayAnim(TypeAnimLitte::Idle);
  OnApplyColor();
  PlayAnim(TypeAnimLitte::Idle);
}

void CrownEnemy::ResetItem() {
  ShowCount();
  actionUpdate = [this] { UpdateActiveObs(); };
}

void CrownEnemy::UpdateActiveObs() {
  CrowedCtrl* player = crownCtrl();
  if (!player) return;
  // The outermost ring counts, not the centre: a player at z 10 with cRadius 0.32 and 5 rings has
  // its front at 11.6, so a crowd at z 14 sees a gap of 2.4.
  const float front = player->transform().position().z +
                      player->cRadius * static_cast<float>(player->allCircleMan.size());
  const float gap = transform().position().z - front;
  if (gap > radiuDistance) return;
  PlayAnim(TypeAnimLitte::Run);
  const bool sameColour = SameColourAsPlayer();
  if (typeCrowed == TypeCrowedMan::Crowed) {
    if (sameColour) CrowdEncounters::Join(*player, *this);
    else CrowdEncounters::FightWithEnemy(*player, *this);
    actionUpdate = nullptr;
    return;
  }
  actionUpdate = nullptr;
  if (sameColour) {
    CrowdEncounters::Join(*player, *this);
    return;
  }
  actionUpdate = [this] { Chase(); };
}

void CrownEnemy::Chase() {
  CrowedCtrl* player = crownCtrl();
  int count = 0;
  for (const engine::Ref<Man>& entry : allMan) {
    Man* man = entry.get();
    if (!man) continue;
    ++count;
    if (player)
      if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetDestination(player->transform().position());
  }
  if (count == 0) actionUpdate = nullptr;
  if (player) player->UpdateUI();
  ShowOtherCount(count);
}
