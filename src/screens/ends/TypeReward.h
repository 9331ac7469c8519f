#pragma once
// The zones of the win screen's multiplier scale, and which zone an arrow angle points into.
#include <cstdint>

enum class TypeReward : std::int32_t { X1 = 0, X2 = 1, X3 = 2, X4 = 3 };

// The zone of an arrow turned `rotation` degrees (0..360, counter-clockwise from upright):
// r = rotation, or rotation - 360 from 180 on; x2 for 20.72 <= r <= 70, x3 for
// -20.72 < r <= 20.72, x4 for -45.443 <= r < -20.72, x1 otherwise.
TypeReward ZoneOfAngle(float rotation);
// The multiplier of a zone: 1, 2, 3 or 4.
int Multiplier(TypeReward zone);
