#pragma once
// The diamond machine: shows a random amount of diamonds (`adMachine.fewestDiamonds` to `adMachine.mostDiamonds`, tuning) and stands on the track
// only when a rewarded video can be shown. Running into it offers the video (once per level);
// watching it to the end credits the amount to the level's diamonds and to the HUD label,
// starts a coin flight and removes the machine.
#include "level/Obs.h"
#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"

class ObsMachineAds : public Obs {
  ENGINE_COMPONENT(ObsMachineAds)

 public:
  int diamond = 0;
  engine::Ref<engine::TextLabel> txtDiamond;

  ObsMachineAds() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(diamond, txtDiamond);
  }

  // Hidden unless a video is available (a failed status call leaves it as it is); draws the
  // amount and shows it.
  void Awake() override;
  // Goes inert, asks for the video and sends "fir_rewarded_coin".
  void OnCollisionWithMan(Man& man) override;
  // The ad manager's answer (see the .cpp).
  void OnShowGift(int state, int type, int typeInGame);


 private:
  void Credit();
};
