#include "crowd/Player.h"

#include <algorithm>
#include <cmath>

#include "crowd/CrowedCtrl.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

Player* Player::Ins = nullptr;

void Player::Start() {
  Ins = this;
  initSpeed = speed;
}

void Player::OnDestroy() {
  if (Ins != this) return;
  Ins = nullptr;
}

glm::vec3 Player::PointerViewport() {
  const glm::vec2 pixels = engine::Input::mousePosition();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0.0f || height <= 0.0f) return glm::vec3(0.0f);
  return glm::vec3(pixels.x / width, pixels.y / height, 0.0f);
}

void Player::StartPlayer() {
  initPos = PointerViewport();
  isPress = true;
}

float Player::Limit(int rings) const { return std::max(0.0f, clamp - radius * static_cast<float>(rings - 1)); }

// The pointer's sideways travel since the previous step, scaled by `cache`, sets where the
// holder wants to be; the holder then moves there at no more than `speed`. A pointer that has
// not moved leaves the holder where it is.
void Player::UpdateMove() {
  if (engine::Input::GetMouseButtonDown(0)) {
    initPos = PointerViewport();
    isPress = true;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    isPress = false;
    return;
  }
  if (!isPress) return;
  const glm::vec3 pointer = PointerViewport();
  if (pointer == initPos) return;
  engine::GameObject* holder = playerHolder.get();
  if (!holder) return;
  const int rings = CrowedCtrl::Ins ? static_cast<int>(CrowedCtrl::Ins->allCircleMan.size()) : 1;
  const float limit = Limit(rings);
  glm::vec3 local = holder->transform().localPosition();
  const float target = std::clamp(local.x - cache * (initPos.x - pointer.x), -limit, limit);
  if (speed == 0.0f) return;
  const float step = speed * engine::Time::deltaTime();
  const float gap = target - local.x;
  local.x = std::abs(gap) <= step ? target : local.x + std::copysign(step, gap);
  holder->transform().SetLocalPosition(local);
  initPos = pointer;
}
