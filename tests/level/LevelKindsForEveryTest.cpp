// The game registers its level-object kinds at start-up, before any level file is read; the
// test program does the same before main, so that every test reading the shipped level files
// (whatever runs first) knows every kind of level object.
#include "level/entries/LevelKinds.h"

namespace {

const bool kKindsRegistered = (RegisterAllLevelKinds(), true);

}  // namespace
