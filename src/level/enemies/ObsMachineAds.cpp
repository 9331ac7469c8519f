#include "level/enemies/ObsMachineAds.h"

#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "flow/LevelHooks.h"
#include "level/LevelObjectHooks.h"
#include "level/enemies/RewardOffer.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/time/Random.h"

namespace {

constexpr int kFewestDiamonds = 100;
constexpr int kMostDiamonds = 999;
constexpr int kFlyingCoins = 10;
constexpr int kCostPerCoin = 10;

void FlyCoins(const glm::vec3& worldPosition) {
  const LevelHooks::Coins& coins = LevelHooks::Get().coins;
  if (!coins.AddCoins) return;
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec3 start = camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
  coins.AddCoins(kFlyingCoins, kCostPerCoin, coins.targetPosition ? coins.targetPosition() : glm::vec3(0.0f), start,
                 {});
}

}  // namespace

void ObsMachineAds::Awake() {
  if (const std::optional<bool> available = RewardVideoHooks::IsRewardAvailable()) gameObject().SetActive(*available);
  else engine::Debug::LogError(gameObject().name() + ": the reward status could not be asked (no ad manager)");
  diamond = engine::Random::Range(kFewestDiamonds, kMostDiamonds + 1);
  if (engine::TextLabel* label = txtDiamond.get()) label->text = std::to_string(diamond);
}

void ObsMachineAds::OnCollisionWithMan(Man&) {
  activeObs = false;
  reward_offer::Offer(reward_offer::AnswerTo(*this), "fir_rewarded_coin");
}

void ObsMachineAds::OnShowGift(int state, int, int) {
  reward_offer::FollowVideo(state, true);
  if (state == RewardVideoHooks::ADS_S_COM_C) Credit();
  else if (state == RewardVideoHooks::ADS_S_NOT_COM_C) activeObs = false;
}

void ObsMachineAds::Credit() {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound("CollectGem");
  engine::Debug::Log("Add Diamond");
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->diamond += diamond;
  LevelObjectHooks::RaiseDiamondLabel(diamond, "ObsMachineAds");
  FlyCoins(transform().position());
  engine::Destroy(&gameObject());
}
