#pragma once
// A colour gate: it shows the colour it gives, and the first member through it recolours the
// whole crowd (the crowd's colour then decides whether enemy crowds and bosses fight or join).
// In a group (ItemPairChangeColor) taking one makes the others inert.
#include <functional>

#include <glm/vec4.hpp>

#include "level/Obs.h"

class ItemChangeColor : public Obs {
  ENGINE_COMPONENT(ItemChangeColor)

 public:
  glm::vec4 colorChange{1.0f};
  // Run after the recolouring; set by the group the gate belongs to.
  std::function<void()> actionColor;

  ItemChangeColor() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(colorChange, actionColor);
  }

  // Vibration, "ChangeColor", the crowd takes colorChange, the gate's object is hidden.
  void ChangeColor();

  // The material of the gate's own mesh takes colorChange (the gate needs a material of its
  // own: every user of that material changes with it).
  void ResetItem() override;
  // ChangeColor(), then actionColor when set.
  void OnCollisionWithMan(Man& man) override;
};
