/*
 * Pays out a touched diamond in two separate ways: the crowd's count and the HUD label rise at
 * once, and the flying coin follows as a visual. The audio, the crowd and the coin provider may
 * each be absent, and then only that step is skipped.
 */
#include "level/gates/Diamond.h"

#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "flow/content/Tuning.h"
#include "level/CoinLabel.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "seams/Seams.h"

namespace {

void FlyOneCoin(const glm::vec3& worldPosition) {
  ICoins* coins = Seams::Get().coins.provider();
  if (!coins) return;
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the coin starts from the screen's origin.
  const glm::vec3 start = camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
  coins->AddCoins(CoinFlight::Straight, 1, 1, coins->TargetPosition(), start, {});
}

}  // namespace

void Diamond::OnCollisionWithMan(Man&) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySoundDiamond();
  engine::Debug::Log("Add Diamond");
  // Read once, so the count and the label rise by the same amount.
  const int value = Tuning::Get().gate.diamondValue;
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->diamond += value;
  RaiseDiamondLabel(value, "Diamond");
  // Taken before Destroy, so the coin's start does not depend on the object still being there.
  const glm::vec3 position = transform().position();
  engine::Destroy(&gameObject());
  FlyOneCoin(position);
}
