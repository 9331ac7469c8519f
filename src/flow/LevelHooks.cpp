/*
 * Holds the single slot set, built when Get is first called.
 */
#include "flow/LevelHooks.h"

LevelHooks& LevelHooks::Get() {
  static LevelHooks hooks;
  return hooks;
}
