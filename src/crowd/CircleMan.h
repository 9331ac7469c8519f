#pragma once
// One ring of a formation: `amountMan` slots (CheckPos) evenly spread on a circle of `radius`
// around the ring's centre, each shaken by a small random offset. The player's crowd and the
// enemy and neutral crowds all build their rings from a template ring.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "crowd/CheckPos.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

enum class TypeCircle { Man = 0, ManEnemy = 1 };

// Places in rows across the ground, for the slots of a ring too wide for it. Place p is in row
// p / columns; in a row the first place is the middle column, then alternately one further right
// and one further left. Rows follow one another backwards from `front`, `spacing` apart, and so do
// the columns across. Slot a of the ring takes place firstPlace + a.
struct SlotRows {
  int firstPlace = 0;
  int columns = 1;  // odd: one in the middle
  float spacing = 0.0f;
  float front = 0.0f;

  glm::vec3 Place(int slot) const;
  bool operator==(const SlotRows&) const = default;
};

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
  // Slot a gets the order firstOrder + a (-1 for every slot when firstOrder is negative).
  // O(amountMan); allocates only for slots it has to create.
  void Init(int firstOrder = -1);
  // As Init, but slot a stands at rows.Place(a) instead of on the circle. The shake is drawn all
  // the same (two draws per slot, in the same order), so the game's random numbers do not depend
  // on where slots stand.
  void Init(const SlotRows& rows, int firstOrder = -1);
  // When the slots stand in `rows` already, numbered from `firstOrder` (the ring was laid out in
  // them last, with as many slots as amountMan), takes the draws Init would take, hides the
  // template slot and returns true, leaving the slots as they are: in place, numbered, linked,
  // their holders untouched. Otherwise returns false and changes nothing. Slots are placed and
  // numbered by their ring alone. O(1) plus the draws.
  bool KeepRows(const SlotRows& rows, int firstOrder);
  // Makes slot objects (copies of the template, not laid out, no random draw) until the ring
  // has `count`: a ring made ahead of need, which Init later lays out. O(new slots).
  void MakeSlots(int count);
  // The local position of slot `a` (a < checkPos.size()): read from the list of places the ring
  // keeps beside its slots as it lays them out, so walking a formation's places reads one list
  // instead of every slot object; a slot not laid out yet gives its own.
  const glm::vec3& LocalPlace(size_t a) const {
    return a < places_.size() ? places_[a] : checkPos[a]->gameObject().transform().localPosition();
  }
  // Whether some slot of this ring holds a member. O(amountMan).
  bool HoldsMember() const;
  // Frees every slot. O(amountMan).
  void ClearSlots();

 private:
  // Lays out `amountMan` slots, slot a at place(a, random) (which takes the slot's draws);
  // false when a slot could not be made.
  template <class Place>
  bool LayOut(int firstOrder, Place&& place);
  void FreeAndNumber(CheckPos& slot, int index, int firstOrder);
  CheckPos* MakeSlot(int index);

  glm::vec2 noise{0.1f, 0.1f};
  std::vector<glm::vec3> places_;      // each laid-out slot's local position, in slot order
  std::optional<SlotRows> standing_;  // the rows the slots stand in; none: on the circle, or not laid out
  int numberedFrom_ = -1;             // the firstOrder of the last layout
};
