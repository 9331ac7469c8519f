#pragma once
// A pair of gates side by side of which only one can be taken: the first gate a member walks
// through applies its arithmetic and disappears, the other stays visible but inert. The pair's
// own `activeObs` tells whether it is still available; it has no contact reaction of its own.
#include "level/Obs.h"
#include "platform/core/Object.h"

class PortX;

class Item2Port : public Obs {
  ENGINE_COMPONENT(Item2Port)

 public:
  engine::Ref<PortX> portDicre;
  engine::Ref<PortX> portIncre;

  Item2Port() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(portDicre, portIncre);
  }

  // The pair goes inert: its own activeObs and both gates (each only if set) turn off.
  void TurnOffActivePort();
};
