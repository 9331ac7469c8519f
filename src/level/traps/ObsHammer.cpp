/*
 * Kills the member first, then sets the crowd's typeUpdateCrowned to NotUpdate.
 */
#include "level/traps/ObsHammer.h"

#include "crowd/CrowedCtrl.h"
#include "level/traps/TrapKill.h"

void ObsHammer::OnCollisionWithMan(Man& man) {
  KillByTrap(man);
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->typeUpdateCrowned = TypeUpdateCrowned::NotUpdate;
}
