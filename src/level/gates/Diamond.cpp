#include "level/gates/Diamond.h"

#include <charconv>
#include <string>

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "flow/LevelHooks.h"
#include "level/LevelObjectHooks.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"

namespace {

// The HUD label shows the balance as a plain decimal integer. A label that does not read as
// one is left as it is (with a warning): the display is only a preview of the credit.
void RaiseDiamondLabel(int amount) {
  const LevelObjectHooks& hooks = LevelObjectHooks::Get();
  if (!hooks.diamondLabelText || !hooks.setDiamondLabelText) return;
  const std::string text = hooks.diamondLabelText();
  long long shown = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), shown);
  if (fault != std::errc() || end != text.data() + text.size()) {
    engine::Debug::LogWarning("Diamond: the coin label \"" + text + "\" is not a whole number; left unchanged");
    return;
  }
  hooks.setDiamondLabelText(std::to_string(shown + amount));
}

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
  RaiseDiamondLabel(kValue);
  const glm::vec3 position = transform().position();
  engine::Destroy(&gameObject());
  FlyOneCoin(position);
}
