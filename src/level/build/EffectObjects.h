#pragma once
// The level's death effects: the spawner (CtrlEff) and the pooled burst it shows, which replaces
// the member pool's stand-in pop. Must run before the crowd starts (its pool is filled then).
#include "platform/graphics/Material.h"

class CtrlEff;
class PoolGame;

struct EffectSettings {
  float delay = 1.0f;      // seconds one burst object stays out of the pool
  float lifetime = 0.7f;   // seconds the pieces fly
  int pieces = 10;
  float pieceSize = 0.22f;
};

// The spawner with one ManDie kind whose template (a burst of small spheres in `material`, the
// crowd's, so the burst has the crowd's colour) becomes the pool's effect template. O(pieces).
CtrlEff* BuildLevelEffects(PoolGame& pool, const engine::MaterialRef& material, const EffectSettings& settings = {});
