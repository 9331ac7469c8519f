/*
 * Replaces the default touch reaction with KillByTrap for the touching member.
 */
#include "level/traps/Thorn.h"

#include "level/traps/TrapKill.h"

void Thorn::OnCollisionWithMan(Man& man) { KillByTrap(man); }
