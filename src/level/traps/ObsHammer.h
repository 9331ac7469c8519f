#pragma once
// A swinging hammer: its motion comes from its animation alone. A member it hits dies with the
// trap-death sound, and the crowd is flagged NotUpdate.
#include "level/Obs.h"

class ObsHammer : public Obs {
  ENGINE_COMPONENT(ObsHammer)

 public:
  ObsHammer() = default;
  void Fields(auto& v) { Obs::Fields(v); }

  void OnCollisionWithMan(Man& man) override;
};
