#pragma once
// The contact behaviour of every member of an enemy or neutral crowd: a live player member that
// touches it dies with it, one for one. The player's crowd takes the behaviour away when it
// recruits the member.
#include "level/Obs.h"

class ManEnemy : public Obs {
  ENGINE_COMPONENT(ManEnemy)

 public:
  ManEnemy() = default;
  void Fields(auto& v) { Obs::Fields(v); }

  // The member-death sound; the player member is killed and this member's object destroyed;
  // inert from then on. During a crowd fight the player's crowd purges the dead itself; at any
  // other time (a chase, a walk into a standing crowd) the member is taken off the crowd at
  // once, which ends the level when it was the last.
  void OnCollisionWithMan(Man& man) override;
};
