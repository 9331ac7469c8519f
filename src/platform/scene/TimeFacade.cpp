/*
 * Forwards the static Time queries to the clock of World::Current(), so they need a living world
 * and change only when that world advances its clock; the realtime query reads the wall clock at
 * each call instead.
 */
#include "platform/time/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(World::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
double Time::timeAsDouble() { return World::Current().time().time; }
double Time::unscaledTimeAsDouble() { return World::Current().time().unscaledTime; }
float Time::timeScale() { return World::Current().time().timeScale; }
int64_t Time::frameCount() { return World::Current().time().frameCount; }

void Time::SetTimeScale(float scale) {
  // NaN and infinity are refused with the negatives, since AdvanceClocks multiplies by the scale
  // and adds the result to the running time.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Debug::LogError("Time scale " + std::to_string(scale) + " refused: it must be a number of at least 0");
    return;
  }
  World::Current().time().timeScale = scale;
}

float Time::realtimeSinceStartup() {
  return static_cast<float>(WallSeconds() - World::Current().startWallSeconds());
}

}  // namespace engine
