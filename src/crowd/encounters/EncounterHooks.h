#pragma once
// Calls from the crowd's encounters into parts of the game built above the crowd. Each slot is
// filled by its owner when it exists; an empty slot is skipped. Main thread only.
#include <functional>

struct EncounterHooks {
  // A short or long vibration of the device (GameHelper).
  std::function<void(bool isShort)> Vibration;

  static EncounterHooks& Get();
  static void Clear() { Get() = EncounterHooks{}; }
};
