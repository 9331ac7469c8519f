#pragma once
// The numbers a designer tunes on the screens: the flying coins' pool and timing, and the win
// screen arrow's swing. Read from content/screens/tuning.json.
#include <filesystem>
#include <optional>
#include <string>

struct ScreensTuning {
  int maxCoins = 24;
  float minAnimDuration = 0.45f, maxAnimDuration = 0.85f;  // flight to the counter, seconds
  float minMove = 0.18f, maxMove = 0.38f;                  // burst, seconds
  float spread = 140.0f;                                   // burst half-width, design units
  float arrowAmplitude = 62.0f;                            // degrees each side of upright
  float arrowPeriod = 1.6f;                                // seconds per swing there and back
};

// The tuning of `file`; nullopt with `error` set to one line naming the file and the field
// ("coins.maxCoins: ...") when it cannot be read or a value is missing or out of range (a
// minimum above its maximum included).
std::optional<ScreensTuning> LoadScreensTuning(const std::filesystem::path& file, std::string& error);
