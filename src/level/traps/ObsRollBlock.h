#pragma once
// A rolling block: moves exactly as a path trap (ObsPath) and kills what it touches.
#include "level/traps/ObsPath.h"

class ObsRollBlock : public ObsPath {
  ENGINE_COMPONENT(ObsRollBlock)

 public:
  ObsRollBlock() = default;
  void Fields(auto& v) { ObsPath::Fields(v); }
};
