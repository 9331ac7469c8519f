/*
 * Replaces the default touch reaction with KillByTrap for the touching member.
 */
#include "level/traps/ObsHole.h"

#include "level/traps/TrapKill.h"

void ObsHole::OnCollisionWithMan(Man& man) { KillByTrap(man); }
