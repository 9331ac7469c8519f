#pragma once
// A single thorn: a member it touches dies with the trap-death sound. Empty creation step.
#include "level/Obs.h"

class Thorn : public Obs {
  ENGINE_COMPONENT(Thorn)

 public:
  Thorn() = default;
  void Fields(auto& v) { Obs::Fields(v); }

  void Start() override {}
  void OnCollisionWithMan(Man& man) override;
};
