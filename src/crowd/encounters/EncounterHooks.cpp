/*
 * Builds the one shared hook set on the first Get call.
 */
#include "crowd/encounters/EncounterHooks.h"

EncounterHooks& EncounterHooks::Get() {
  static EncounterHooks hooks;
  return hooks;
}
