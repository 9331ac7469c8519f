#pragma once
// One seedable random source for the whole game. Integer ranges exclude their upper bound
// (Range(0, 3) gives 0, 1 or 2); real ranges include both ends.
#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Advances the stream as `draws` calls of NextU32 would (a real Range takes exactly one draw),
  // without working out the numbers. O(draws).
  void Skip(uint64_t draws);
  // min..max-1; returns min when max <= min.
  int Range(int min, int max);
  // min..max inclusive (either order).
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t state_[2];
};

// Static facade over the current world's source.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static RandomSource& Source();
};

}  // namespace engine
