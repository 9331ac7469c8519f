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

void Answer(const engine::Ref<ObsMachineAds>& machine, int state, int type, int typeInGame) {
  if (ObsMachineAds* live = machine.get()) return live->OnShowGift(state, type, typeInGame);
  if (state == RewardVideoHooks::ADS_S_COM_C || state == RewardVideoHooks::ADS_S_NOT_COM_C)
    reward_offer::ResumeAfterVideo();
  else if (state == RewardVideoHooks::ADS_S_WILL_SHOW_C) reward_offer::PauseForVideo();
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
  const engine::Ref<ObsMachineAds> self(this);
  reward_offer::Offer([self](int state, int type, int typeInGame) { Answer(self, state, type, typeInGame); },
                      "fir_rewarded_coin");
}

void ObsMachineAds::OnShowGift(int state, int, int) {
  switch (state) {
    case RewardVideoHooks::ADS_S_WILL_SHOW_C:
      reward_offer::PauseForVideo();
      break;
    case RewardVideoHooks::ADS_S_COM_C:
      reward_offer::ResumeAfterVideo();
      Credit();
      break;
    case RewardVideoHooks::ADS_S_NOT_COM_C:
      reward_offer::ResumeAfterVideo();
      reward_offer::Toast(reward_offer::kNotWatched);
      activeObs = false;
      break;
    default:
      break;
  }
}

void ObsMachineAds::Credit() {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySound("CollectGem");
  engine::Debug::Log("Add Diamond");
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->diamond += diamond;
  LevelObjectHooks::RaiseDiamondLabel(diamond, "ObsMachineAds");
  FlyCoins(transform().position());
  engine::Destroy(&gameObject());
}
