#include "crowd/CameraFollow.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kRotateSeconds = 2.0f;
constexpr float kMoveSeconds = 3.0f;

}  // namespace

std::function<void()> CameraFollow::actionUpdateCamera;

void CameraFollow::Start() {
  if (engine::GameObject* followed = target.get())
    transform().SetPosition(followed->transform().position() + offset);
  trailing_ = this;
  actionUpdateCamera = [this] { Trail(); };
}

void CameraFollow::LateUpdate() {
  if (trailing_ == this && actionUpdateCamera) actionUpdateCamera();
}

void CameraFollow::OnDestroy() {
  if (trailing_ != this) return;
  trailing_ = nullptr;
  actionUpdateCamera = nullptr;
}

void CameraFollow::Trail() {
  engine::GameObject* followed = target.get();
  if (!followed) return;
  glm::vec3 position = transform().position();
  const float wanted = followed->transform().position().z + offset.z;
  const float fraction = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
  position.z += (wanted - position.z) * fraction;
  transform().SetPosition(position);
}

void CameraFollow::MoveToCamera(const glm::vec3& position, const glm::vec3& rotation, float rotationDelay,
                                engine::Transform& camera, std::function<void()> onComplete) {
  actionUpdateCamera = nullptr;
  engine::Tweens::Rotate(camera, rotation, kRotateSeconds).SetDelay(rotationDelay);
  engine::Tween move = engine::Tweens::Move(camera, position, kMoveSeconds);
  if (onComplete) move.OnComplete(std::move(onComplete));
}
