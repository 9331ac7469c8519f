/*
 * Offers a rewarded video on first contact, going inert before it asks; answers pass through
 * FollowVideo before a full view triggers the join.
 */
#include "level/enemies/ManAds.h"

#include "level/enemies/RewardOffer.h"
#include "platform/core/Log.h"

void ManAds::OnCollisionWithMan(Man&) {
  engine::Debug::Log("Coll");
  activeObs = false;
  reward_offer::Offer(reward_offer::AnswerTo(*this), "fir_rewarded_man");
}

void ManAds::OnShowGift(int state, int, int) {
  reward_offer::FollowVideo(state, true);
  if (state == IAds::ADS_S_COM_C)
    if (CrownAds* crowd = mainCrown.get()) crowd->ActiveJoin();
}
