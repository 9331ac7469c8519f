#pragma once
// What the crowd's fight against a mid-level boss needs of the boss. The boss level object
// implements it; the crowd never sees the level-object classes themselves.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "crowd/TypeAnimObs.h"

class IObsBoss {
 public:
  virtual ~IObsBoss() = default;
  // The boss's remaining `health`; each member that reaches the boss takes one point off.
  virtual int BossHealth() const = 0;
  // The boss's colour (`colorBoss`).
  virtual glm::vec4 BossColor() const = 0;
  // The boss's world position.
  virtual glm::vec3 BossPosition() const = 0;
  // Shows `health` on the boss's label (`txt`).
  virtual void ShowBossHealth(int health) = 0;
  // Plays one of the boss's animations.
  virtual void PlayAnim(TypeAnimObs anim) = 0;
  // Disables the boss's own navigation agent.
  virtual void DisableBossAgent() = 0;
  // Hides the boss (its object goes inactive).
  virtual void HideBoss() = 0;
};
