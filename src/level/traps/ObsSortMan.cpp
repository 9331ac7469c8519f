/*
 * Hides the trigger's mesh on reset and, on touch, runs the default reaction before SortMan, so
 * the crowd re-packs after the kill.
 */
#include "level/traps/ObsSortMan.h"

#include "crowd/CrowedCtrl.h"
#include "platform/graphics/Renderers.h"
#include "platform/scene/GameObject.h"

void ObsSortMan::ResetItem() {
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
}

void ObsSortMan::OnCollisionWithMan(Man& man) {
  Obs::OnCollisionWithMan(man);
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->SortMan();
}
