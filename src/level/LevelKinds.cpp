/*
 * Registers the level object, enemy and boss entries through a single call.
 */
#include "level/LevelKinds.h"

#include "level/bosses/BossEntries.h"
#include "level/enemies/EnemyEntries.h"
#include "level/entries/LevelObjectEntries.h"

void RegisterAllLevelKinds() {
  RegisterLevelObjectEntries();
  RegisterEnemyEntries();
  RegisterBossEntries();
}
