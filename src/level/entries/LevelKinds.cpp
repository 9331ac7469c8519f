/*
 * Fills the global registries group by group: gates and traps, then enemies, then bosses.
 */
#include "level/entries/LevelKinds.h"

#include "level/entries/BossEntries.h"
#include "level/entries/EnemyEntries.h"
#include "level/entries/LevelObjectEntries.h"

void RegisterAllLevelKinds() {
  RegisterLevelObjectEntries();
  RegisterEnemyEntries();
  RegisterBossEntries();
}
