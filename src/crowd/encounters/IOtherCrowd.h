#pragma once
// What the player's crowd needs of another crowd standing on the track (an enemy crowd, a crowd
// of its own colour, the neutral crowd) to recruit it or to fight it. The level objects
// implement it; the crowd never sees their classes.
#include <vector>

#include <glm/vec3.hpp>

#include "crowd/Man.h"
#include "platform/core/Object.h"

class IOtherCrowd {
 public:
  virtual ~IOtherCrowd() = default;
  // The crowd's members in creation order (its `allMan`); a destroyed member reads as none.
  virtual const std::vector<engine::Ref<Man>>& OtherMembers() const = 0;
  // World position of the crowd's centre.
  virtual glm::vec3 OtherPosition() const = 0;
  // Shows `count` on the crowd's count label (its `txtAmount`).
  virtual void ShowOtherCount(int count) = 0;
  // Hides the holder of the count label.
  virtual void HideOtherCount() = 0;
  // Takes the member's enemy behaviour away (`ManEnemy`): from now on it kills nobody on
  // contact and touches level objects like any crowd member.
  virtual void ReleaseMember(Man& man) = 0;
};
