#pragma once
// An arithmetic gate: the first crowd member through it adds, subtracts, multiplies or divides
// the crowd. A lone gate disappears when taken; a gate of a pair (Item2Port) also makes its
// partner inert, so only one gate of the pair ever counts.
#include <string>

#include "level/Obs.h"
#include "level/gates/TypePort.h"
#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"

class Item2Port;

class PortX : public Obs {
  ENGINE_COMPONENT(PortX)

 public:
  engine::Ref<Item2Port> rootPort;  // the pair this gate belongs to; none for a lone gate
  TypePort typePort = TypePort::Plus;
  int value = 0;
  engine::Ref<engine::TextLabel> tex;  // shows GetText()
  engine::Ref<engine::GameObject> box;  // the gate's panel; not read by the logic

  PortX() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(rootPort, typePort, value, tex, box);
  }

  // The label: the kind's prefix, then `value` in decimal (with its sign when negative):
  // "X2", ":3", "+-5"; a kind outside the four shows the bare number.
  std::string GetText() const;
  // Applies the arithmetic to the crowd (vibration, sound, IncreCrowed / DecreCrowed with the
  // amount computed from the count before the change). O(members changed).
  void ProcessMan();

  // Lone gate: hide it, turn it off, apply. Gate of a pair: only while the pair is available;
  // the pair goes inert and this gate is hidden.
  void OnCollisionWithMan(Man& man) override;
  // Creation step: the label shows GetText() just in front of the gate (ResetItem not called).
  void Start() override;
};
