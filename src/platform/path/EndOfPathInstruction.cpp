/*
 * Folds a travelled distance into the range of a path by clamping, wrapping or mirroring it.
 */
#include "platform/path/EndOfPathInstruction.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DistanceOnPath(float distance, float length, EndOfPathInstruction instruction) {
  // Negated so that a NaN length also gives 0.
  if (!(length > 0.0f) || std::isnan(distance)) return 0.0f;
  switch (instruction) {
    case EndOfPathInstruction::Stop:
      return std::clamp(distance, 0.0f, length);
    case EndOfPathInstruction::Loop: {
      if (std::isinf(distance)) return 0.0f;
      float wrapped = std::fmod(distance, length);
      // fmod keeps the sign of the distance: at length 10, -3 stays -3 and becomes 7 here.
      if (wrapped < 0.0f) wrapped += length;
      return std::min(wrapped, length);
    }
    case EndOfPathInstruction::Reverse: {
      if (std::isinf(distance)) return 0.0f;
      const float period = 2.0f * length;
      float phase = std::fmod(distance, period);
      if (phase < 0.0f) phase += period;
      // At length 10, distance 13 is on the way back, at 20 - 13 = 7.
      return phase <= length ? phase : std::max(period - phase, 0.0f);
    }
  }
  return std::clamp(distance, 0.0f, length);
}

}  // namespace engine
