/*
 * Trades a watched rewarded video for a random number of diamonds. Awake decides whether the
 * object is active and draws the amount, and a collision sends an offer whose answers arrive in
 * OnShowGift. The completed state alone leads to Credit, which pays the drawn amount and destroys
 * the object.
 */
#include "level/enemies/ObsMachineAds.h"

#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "flow/content/Tuning.h"
#include "level/CoinLabel.h"
#include "level/enemies/RewardOffer.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/time/Random.h"
#include "seams/Seams.h"

namespace {

void FlyCoins(const glm::vec3& worldPosition) {
  ICoins* coins = Seams::Get().coins.provider();
  if (!coins) return;
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the coins start from the screen origin instead of being skipped.
  const glm::vec3 start = camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
  const Tuning::AdMachine& tuning = Tuning::Get().adMachine;
  coins->AddCoins(CoinFlight::Burst, tuning.coinIcons, tuning.coinCost, coins->TargetPosition(), start, {});
}

}  // namespace

void ObsMachineAds::Awake() {
  if (IAds* ads = Seams::Get().ads.provider()) gameObject().SetActive(ads->isRewardAvailable());
  else engine::Debug::LogError(gameObject().name() + ": the reward status could not be asked (no ad manager)");
  const Tuning::AdMachine& tuning = Tuning::Get().adMachine;
  // The + 1 lets `mostDiamonds` itself be drawn, since the integer range leaves out its upper end.
  diamond = engine::Random::Range(tuning.fewestDiamonds, tuning.mostDiamonds + 1);
  if (engine::TextLabel* label = txtDiamond.get()) label->text = std::to_string(diamond);
}

void ObsMachineAds::OnCollisionWithMan(Man&) {
  activeObs = false;
  reward_offer::Offer(reward_offer::AnswerTo(*this), "fir_rewarded_coin");
}

void ObsMachineAds::OnShowGift(int state, int, int) {
  // Comes first so that time and sound are restored before Credit plays its own sound.
  reward_offer::FollowVideo(state, true);
  if (state == IAds::ADS_S_COM_C) Credit();
  else if (state == IAds::ADS_S_NOT_COM_C) activeObs = false;
}

void ObsMachineAds::Credit() {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound("CollectGem");
  engine::Debug::Log("Add Diamond");
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->diamond += diamond;
  RaiseDiamondLabel(diamond, "ObsMachineAds");
  FlyCoins(transform().position());
  engine::Destroy(&gameObject());
}
