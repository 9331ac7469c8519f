#include "level/gates/Diamond.h"

#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "flow/LevelHooks.h"
#include "level/LevelObjectHooks.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"

namespace {

void FlyOneCoin(const glm::vec3& worldPosition) {
  const auto& fly = LevelObjectHooks::Get().AddCoins2;
  if (!fly) return;
  const auto& target = LevelHooks::Get().coins.targetPosition;
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec3 start = camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
  fly(1, 1, target ? target() : glm::vec3(0.0f), start, {});
}

}  // namespace

void Diamond::OnCollisionWithMan(Man&) {
  if (AudioMananger* audio = AudioMananger::Ins) audio->PlaySoundDiamond();
  engine::Debug::Log("Add Diamond");
  if (CrowedCtrl* crowd = CrowedCtrl::Ins) crowd->diamond += kValue;
  LevelObjectHooks::RaiseDiamondLabel(kValue, "Diamond");
  const glm::vec3 position = transform().position();
  engine::Destroy(&gameObject());
  FlyOneCoin(position);
}
