#pragma once
// What a tween does to its target: capture the start value when it starts, and write the value
// at a given progress. No allocation; value tweens call their stored getter and setter.
#include "platform/tween/TweenRecord.h"

namespace engine {

// Reads the start value from the target (after the delay) into `r.from`; rotations also turn
// `r.to` into the nearest equivalent angles, so each axis turns the short way round.
void BeginTween(TweenRecord& r);

// Writes the value at linear progress `t` (0..1, already reversed for a backwards yoyo loop):
// the eased blend from `from` to `to`, exactly `to` at t = 1. A jump adds its arcs on y.
void ApplyTween(TweenRecord& r, float t);

// Height of the jump arcs at linear progress t: `count` parabolas of peak `power`, each
// starting and ending at 0.
float JumpArc(float t, float power, int count);

}  // namespace engine
