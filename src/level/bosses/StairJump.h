#pragma once
// Stairs on the track: every crowd member that touches them jumps, each to a height of its own
// between yHeight - 0.5 and yHeight + 1.8, landing back on the ground over `duration` seconds.
// Needs a trigger collider on its object; AllawaysActive to make every member jump.
#include "level/Obs.h"

class StairJump : public Obs {
  ENGINE_COMPONENT(StairJump)

 public:
  static constexpr float kBelowHeight = 0.5f;
  static constexpr float kAboveHeight = 1.8f;

  float yHeight = 1.0f;
  float duration = 2.0f;

  StairJump() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(yHeight, duration);
  }

  // "jump", the member's agent on, one jump tween of its local position to (x, 0, z).
  void OnCollisionWithMan(Man& man) override;
  void MoveTarget() {}
};
