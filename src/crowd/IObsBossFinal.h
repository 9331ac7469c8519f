#pragma once
// What the giant's blows need of the final boss at the end of the track. The final boss level
// object implements it; the giant never sees the level-object classes themselves.
#include <glm/vec3.hpp>

#include "crowd/TypeAnimObs.h"

class IObsBossFinal {
 public:
  virtual ~IObsBossFinal() = default;
  // The boss's remaining `health`.
  virtual int BossHealth() const = 0;
  // The boss's world position.
  virtual glm::vec3 BossPosition() const = 0;
  // Plays one of the boss's animations.
  virtual void PlayAnim(TypeAnimObs anim) = 0;
  // Hides the holder of the boss's health label (the parent of its `txt`).
  virtual void HideHealthLabel() = 0;
  // Shows the boss's victory effect (`effVictory`).
  virtual void ShowVictoryEffect() = 0;
};
