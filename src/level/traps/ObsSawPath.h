#pragma once
// A saw blade: spins and may travel along a path (ObsPath); a member it touches dies with the
// trap-death sound.
#include "level/traps/ObsPath.h"

class ObsSawPath : public ObsPath {
  ENGINE_COMPONENT(ObsSawPath)

 public:
  ObsSawPath() = default;
  void Fields(auto& v) { ObsPath::Fields(v); }

  // The trap-death sound, then the crowd removes the member.
  void OnCollisionWithMan(Man& man) override;
};
