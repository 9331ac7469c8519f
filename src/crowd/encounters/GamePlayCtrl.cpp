/*
 * Publishes the most recently awakened instance through Ins.
 */
#include "crowd/encounters/GamePlayCtrl.h"

#include "crowd/CrowedCtrl.h"

GamePlayCtrl* GamePlayCtrl::Ins = nullptr;

void GamePlayCtrl::Awake() { Ins = this; }

void GamePlayCtrl::OnDestroy() {
  // A later instance's registration survives this one's destruction.
  if (Ins == this) Ins = nullptr;
}
