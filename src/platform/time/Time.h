#pragma once
// Frame clocks of the current world. Scaled time stops when the time scale is 0; unscaled time
// always runs. Values are read by game code through the static facade `Time`.
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  int64_t frameCount = 0;
  // Longest frame the scaled clock advances by; longer real frames are clipped to it.
  float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  // Negative or non-finite scales are refused with an error line.
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  // Wall-clock seconds since the world was created (not affected by the fixed step).
  static float realtimeSinceStartup();
};

}  // namespace engine
