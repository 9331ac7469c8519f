/*
 * Produces a repeatable stream of pseudo-random numbers: the same seed and the same sequence of
 * calls give the same results. Seed fills the state, NextU32 advances it, and both Range overloads
 * draw from it.
 */
#include "platform/time/Random.h"

#include <utility>


namespace engine {
namespace {
// Advances x in place, so Seed's two calls give different words; the state is never all zero,
// which would make the generator return zeros forever.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

// xoroshiro128+: small, fast and the same on every platform.
uint32_t RandomSource::NextU32() {
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return static_cast<uint32_t>(result >> 32);
}

// Repeats NextU32's state update on local copies; the two must stay identical or skipped streams
// diverge.
void RandomSource::Skip(uint64_t draws) {
  uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  for (; draws > 0; --draws) {
    s1 ^= s0;
    s0 = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s1 = (s1 << 37) | (s1 >> 27);
  }
  state_[0] = s0;
  state_[1] = s1;
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  // For span 3 the limit is 4294967295, so only that one draw is repeated. An integer Range may
  // therefore use more than one draw.
  do draw = NextU32();
  while (draw >= limit);
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float RandomSource::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  const double unit = NextU32() / 4294967295.0;  // 0..1 inclusive
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

void Random::InitState(uint64_t seed) { Source().Seed(seed); }
int Random::Range(int min, int max) { return Source().Range(min, max); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
float Random::value() { return Source().Value(); }

}  // namespace engine
