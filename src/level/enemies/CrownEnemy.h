#pragma once
// An enemy crowd on the track: stick-men in rings of the crowd's colour, a ground ring and a
// count label. When the player's crowd comes within `radiuDistance`, a crowd of the player's
// colour joins it; any other crowd fights it man for man (as one body, `Crowed`) or sends every
// member running at it (`Single`), each member trading itself for one player member.
#include "level/enemies/CrownBase.h"

class CrownEnemy : public CrownBase {
  ENGINE_COMPONENT(CrownEnemy)

 public:
  CrownEnemy() = default;
  void Fields(auto& v) { CrownBase::Fields(v); }

  // Layout: rings for amountEnemy (capacities 0, c, 2c ... until they exceed it), then two more
  // ("Circle 0" of capacity 1, "Circle 1" of capacity c), the members, the idle animation and
  // the colour. O(slots) object copies.
  void Awake() override;
  // Shows the count and starts the watch.
  void ResetItem() override;
  // gap = own z - (player z + player cRadius * player rings); within radiuDistance the crowd
  // runs, then joins, fights or chases (see the .h comment). O(1) until it fires.
  void UpdateActiveObs() override;

 private:
  // Every member that still exists runs at the player's crowd; stops when none is left.
  void Chase();
};
