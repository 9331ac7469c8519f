#pragma once
// An invisible trigger across the track: a member it touches dies (the default reaction) and
// the crowd then purges and re-packs its formation (SortMan).
#include "level/Obs.h"

class ObsSortMan : public Obs {
  ENGINE_COMPONENT(ObsSortMan)

 public:
  ObsSortMan() = default;
  void Fields(auto& v) { Obs::Fields(v); }

  // Hides its own mesh.
  void ResetItem() override;
  // The default reaction, then SortMan of the crowd.
  void OnCollisionWithMan(Man& man) override;
};
