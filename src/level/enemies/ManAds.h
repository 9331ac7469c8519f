#pragma once
// The rewarded-video offer in front of the neutral crowd: the first crowd member through it
// offers the video (once per level, whatever the outcome); watching it to the end makes the
// neutral crowd `mainCrown` join.
#include "level/Obs.h"
#include "level/enemies/CrownAds.h"
#include "platform/core/Object.h"

class ManAds : public Obs {
  ENGINE_COMPONENT(ManAds)

 public:
  engine::Ref<CrownAds> mainCrown;

  ManAds() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(mainCrown);
  }

  // Logs "Coll", goes inert, asks for the video and sends "fir_rewarded_man".
  void OnCollisionWithMan(Man& man) override;
  // The ad manager's answer: time and sound stop while it shows; a full view makes mainCrown
  // join; an early close shows the notice. Other states change nothing.
  void OnShowGift(int state, int type, int typeInGame);

};
