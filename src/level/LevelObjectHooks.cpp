#include "level/LevelObjectHooks.h"

LevelObjectHooks& LevelObjectHooks::Get() {
  static LevelObjectHooks hooks;
  return hooks;
}

void LevelObjectHooks::Vibrate(bool isShort) {
  if (const auto& vibrate = Get().Vibration) vibrate(isShort);
}
