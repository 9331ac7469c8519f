#pragma once
// A hole in the track: a member that steps in dies with the trap-death sound. It does not move.
#include "level/Obs.h"

class ObsHole : public Obs {
  ENGINE_COMPONENT(ObsHole)

 public:
  ObsHole() = default;
  void Fields(auto& v) { Obs::Fields(v); }

  void OnCollisionWithMan(Man& man) override;
};
