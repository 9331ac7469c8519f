#pragma once
// The neutral crowd: `adCrowd.fewestMembers` to `adCrowd.mostMembers` (tuning) grey stick-men in one random skin, standing by the track only when
// a rewarded video can be shown. Running through its ManAds in front of it offers the video;
// watching it to the end makes the crowd join the player (ActiveJoin). It never moves by itself,
// but its members kill player members that walk into them, one for one, like an enemy's.
#include "level/enemies/CrownBase.h"

class CrownAds : public CrownBase {
  ENGINE_COMPONENT(CrownAds)

 public:
  CrownAds() = default;
  void Fields(auto& v) { CrownBase::Fields(v); }

  // Hidden unless the reward status is 1 (a failed status call is logged and changes nothing);
  // rings sized for the edited amountEnemy, then the tuned number of members in one skin (0..8).
  void Awake() override;
  // Shows the count.
  void ResetItem() override { ShowCount(); }
  // The neutral crowd watches nothing.
  void UpdateActiveObs() override {}
  // Runs and joins the player's crowd (with the `recruit.adsJoinPause` pause).
  void ActiveJoin();

  // The skin its members wear (-1 before creation).
  int skin() const { return skin_; }

 private:
  int skin_ = -1;
};
