#pragma once
// A hole in the track: a member that steps in dies with the trap-death sound. It does not move.
#include "level/Obs.h"

class ObsHole : public Obs {
  ENGINE_COMPONENT(ObsHole)

 public:
  ObsHole() = default;
  ObsHole(const ObsHole& other) = default;

  void OnCollisionWithMan(Man& man) override;
};
