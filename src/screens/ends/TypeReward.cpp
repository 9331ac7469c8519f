#include "screens/ends/TypeReward.h"

#include <cmath>

TypeReward ZoneOfAngle(float rotation) {
  // Compared in thousandths of a degree, the precision of the zone limits, so an angle that
  // reads 339.28 meets the -20.72 limit exactly instead of falling a float step past it.
  const double degrees = rotation < 180.0f ? rotation : static_cast<double>(rotation) - 360.0;
  const long long r = std::llround(degrees * 1000.0);
  if (r >= 20720 && r <= 70000) return TypeReward::X2;
  if (r > -20720 && r <= 20720) return TypeReward::X3;
  if (r >= -45443 && r < -20720) return TypeReward::X4;
  return TypeReward::X1;
}

int Multiplier(TypeReward zone) { return static_cast<int>(zone) + 1; }
