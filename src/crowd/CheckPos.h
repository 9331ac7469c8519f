#pragma once
// One slot of a formation ring: where one member stands. Slots are children of their ring and
// live and die with it.
#include <span>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class Man;

class CheckPos : public engine::Component {
  ENGINE_COMPONENT(CheckPos)

 public:
  // The member assigned to the slot; a destroyed member reads as none.
  engine::Ref<Man> manHolder;
  // The slots of the same ring from the first up to and including this one, in index order:
  // a view into the ring's slot list, refreshed whenever the ring lays its slots out.
  std::span<CheckPos* const> linkCheckPos;
  // Place in the player's crowd counted ring by ring from the centre (-1 in other formations);
  // given when the ring lays its slots out.
  int order = -1;

  CheckPos() = default;
  // Copies start without a holder, without links and without a place.
  void Fields(auto&) {}

  Man* holder() const { return manHolder.get(); }
};
