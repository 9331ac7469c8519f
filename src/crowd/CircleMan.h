#pragma once
// One ring of a formation: `amountMan` slots (CheckPos) evenly spread on a circle of `radius`
// around the ring's centre, each shaken by a small random offset. The player's crowd and the
// enemy and neutral crowds all build their rings from a template ring.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "crowd/CheckPos.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

enum class TypeCircle { Man = 0, ManEnemy = 1 };

class CircleMan : public engine::Component {
  ENGINE_COMPONENT(CircleMan)

 public:
  TypeCircle typeCircle = TypeCircle::Man;  // configured tag; not read
  int amountMan = 0;                        // number of slots
  float radius = 0.0f;
  // Template slot, kept inactive; every slot is a copy of it.
  engine::Ref<CheckPos> posCheck;
  // The slots in creation order (children of the ring).
  std::vector<CheckPos*> checkPos;

  CircleMan() = default;
  // Copies keep the settings and the template slot, not the laid-out slots.
  void Fields(auto& v) { v(typeCircle, amountMan, radius, posCheck, noise); }

  // Lays out `amountMan` slots: slot a at angle a * 2pi / amountMan + 50 radians, at `radius`
  // from the centre, shaken by up to `noise` on x and z (two random draws per slot). Hides the
  // template slot. A ring laid out before keeps its slot objects (moved to their new places,
  // freed of their members); missing ones are copied from the template, surplus ones destroyed.
  // O(amountMan); allocates only for slots it has to create.
  void Init();
  // Makes slot objects (copies of the template, not laid out, no random draw) until the ring
  // has `count`: a ring made ahead of need, which Init later lays out. O(new slots).
  void MakeSlots(int count);
  // Whether some slot of this ring holds a member. O(amountMan).
  bool HoldsMember() const;
  // Frees every slot. O(amountMan).
  void ClearSlots();

 private:
  CheckPos* MakeSlot(int index);
  void RefreshLinks();

  glm::vec2 noise{0.1f, 0.1f};
};
