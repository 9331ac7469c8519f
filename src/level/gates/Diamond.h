#pragma once
// A diamond on the track: the first member to touch it adds `gate.diamondValue` (tuning) to the
// level's diamond count (credited as coins when the level is won), raises the HUD coin label by
// as much at once, sends one coin icon flying to the counter, and the diamond is gone.
#include "level/Obs.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"

class Diamond : public Obs {
  ENGINE_COMPONENT(Diamond)

 public:
  engine::Ref<engine::GameObject> effDiamond;  // the sparkle around it; not read by the logic

  Diamond() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(effDiamond);
  }

  // Sound, "Add Diamond", +10 to the crowd's diamond and to the HUD label, the diamond's object
  // destroyed (at the end of the frame), one flying coin from its screen position.
  void OnCollisionWithMan(Man& man) override;
};
