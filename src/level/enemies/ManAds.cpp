#include "level/enemies/ManAds.h"

#include "level/enemies/RewardOffer.h"
#include "platform/core/Log.h"

namespace {

// The callback outlives nothing it should not: the offer may be answered after a scene change.
void Answer(const engine::Ref<ManAds>& offer, int state, int type, int typeInGame) {
  if (ManAds* live = offer.get()) return live->OnShowGift(state, type, typeInGame);
  if (state == RewardVideoHooks::ADS_S_COM_C || state == RewardVideoHooks::ADS_S_NOT_COM_C)
    reward_offer::ResumeAfterVideo();
  else if (state == RewardVideoHooks::ADS_S_WILL_SHOW_C) reward_offer::PauseForVideo();
}

}  // namespace

void ManAds::OnCollisionWithMan(Man&) {
  engine::Debug::Log("Coll");
  activeObs = false;
  const engine::Ref<ManAds> self(this);
  reward_offer::Offer([self](int state, int type, int typeInGame) { Answer(self, state, type, typeInGame); },
                      "fir_rewarded_man");
}

void ManAds::OnShowGift(int state, int, int) {
  switch (state) {
    case RewardVideoHooks::ADS_S_WILL_SHOW_C:
      reward_offer::PauseForVideo();
      break;
    case RewardVideoHooks::ADS_S_COM_C:
      reward_offer::ResumeAfterVideo();
      if (CrownAds* crowd = mainCrown.get()) crowd->ActiveJoin();
      break;
    case RewardVideoHooks::ADS_S_NOT_COM_C:
      reward_offer::ResumeAfterVideo();
      reward_offer::Toast(reward_offer::kNotWatched);
      break;
    default:
      break;
  }
}
