/*
 * Replaces the default touch reaction with KillByTrap; movement stays with ObsPath.
 */
#include "level/traps/ObsSawPath.h"

#include "level/traps/TrapKill.h"

void ObsSawPath::OnCollisionWithMan(Man& man) { KillByTrap(man); }
