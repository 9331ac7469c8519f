#pragma once
// The player's crowd and the level around it, as each asks of the other.
#include <glm/vec3.hpp>

class CrowedCtrl;
class IObsBossFinal;

// What the level lifecycle asks of the player's crowd. Without a crowd: no diamonds, nothing
// shown, nobody starts running.
class ICrowd {
 public:
  virtual ~ICrowd() = default;
  // Diamonds the crowd picked up in this level (its `diamond`).
  virtual int LevelDiamonds() { return 0; }
  // Makes the crowd's count label visible.
  virtual void RevealAmountLabel() {}
  // Starts the crowd's steering (StartPlayer of its Player).
  virtual void StartSteering() {}
};

// The level's effect spawner, as the crowd asks it for the member-death burst.
class ICrowdEffects {
 public:
  virtual ~ICrowdEffects() = default;
  // The burst at a world position. Without a spawner the crowd shows one pop from its own pool
  // instead (it checks the slot); this body does nothing.
  virtual void SpawnManDie(const glm::vec3& /*position*/) {}
};

// The final fight, as the crowd's development key asks for it: merges `crowd` into the giant
// against `boss`. Without a provider: nothing.
class IFinalFight {
 public:
  virtual ~IFinalFight() = default;
  virtual void GroupCrowdMan(CrowedCtrl& /*crowd*/, IObsBossFinal& /*boss*/) {}
};
