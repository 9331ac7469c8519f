/*
 * Runs the gate registrations and then the trap registrations.
 */
#include "level/entries/LevelObjectEntries.h"

#include "level/entries/EntryGroups.h"

void RegisterLevelObjectEntries() {
  RegisterGateEntries();
  RegisterTrapEntries();
}
