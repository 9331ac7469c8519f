/*
 * Moves the level camera through one shared callback, actionUpdateCamera. Start installs the
 * trailing step there, LateUpdate runs it for the camera that installed it, and MoveToCamera
 * clears it so that the tweens alone move the camera. Trail works out a wanted position from the
 * target, its heading and the crowd's width, then closes part of the gap.
 */
#include "crowd/CameraFollow.h"

#include <algorithm>

#include "crowd/CameraFraming.h"
#include "crowd/CrowedCtrl.h"
#include "flow/content/Tuning.h"
#include "platform/graphics/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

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
  // A camera destroyed after another has started must not clear the newer one's step.
  if (trailing_ != this) return;
  trailing_ = nullptr;
  actionUpdateCamera = nullptr;
}

// Trails in all three directions: sideways too, so a crowd on a curving track stays centred,
// leading by where the crowd is heading, and pulled back along the offset as the crowd widens
// so that every ring stays in the picture.
void CameraFollow::Trail() {
  engine::GameObject* followed = target.get();
  if (!followed) return;
  const Tuning::Camera& tuning = Tuning::Get().camera;
  const float frame = engine::Time::deltaTime();
  const glm::vec3 at = followed->transform().position();
  // The first frame has no earlier position to measure from, and a zero frame time would divide by
  // zero.
  if (frame > 0.0f && hasLast_)
    heading_ += ((at.x - lastTarget_.x) / frame - heading_) * std::min(frame * tuning.leadSmoothing, 1.0f);
  lastTarget_ = at;
  hasLast_ = true;
  const float pullBack = PullBack(*followed);
  // Scaling the whole offset keeps the viewing direction: (0, 6, -8) at 1.5 becomes (0, 9, -12).
  glm::vec3 wanted = at + offset * pullBack;
  wanted.x += heading_ * tuning.leadSeconds;
  glm::vec3 position = transform().position();
  // At speed 5, a 0.02 s frame closes a tenth of the gap; the clamp stops a 0.3 s frame (1.5) from
  // overshooting.
  const float fraction = std::clamp(speed * frame, 0.0f, 1.0f);
  position += (wanted - position) * fraction;
  transform().SetPosition(position);
}

float CameraFollow::PullBack(engine::GameObject& followed) const {
  const CrowedCtrl* crowd = followed.GetComponent<CrowedCtrl>();
  const engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
  if (!crowd || !camera) return 1.0f;
  const Tuning::Camera& tuning = Tuning::Get().camera;
  const int rings = static_cast<int>(crowd->allCircleMan.size());
  // Three rings with cRadius 0.5 and crowdReach 0.3 give 1.3; with no rings crowdReach alone
  // remains.
  const float radius = crowd->cRadius * static_cast<float>(std::max(rings - 1, 0)) + tuning.crowdReach;
  const engine::CameraProjection lens = camera->Projection();
  return PullBackFor(radius, glm::length(offset), tuning.fill, {lens.FieldOfView(), lens.Aspect()});
}

void CameraFollow::MoveToCamera(const glm::vec3& position, const glm::vec3& rotation, float rotationDelay,
                                engine::Transform& camera, std::function<void()> onComplete) {
  actionUpdateCamera = nullptr;
  const Tuning::Camera& tuning = Tuning::Get().camera;
  engine::Tweens::Rotate(camera, rotation, tuning.flightTurnSeconds).SetDelay(rotationDelay);
  engine::Tween move = engine::Tweens::Move(camera, position, tuning.flightMoveSeconds);
  // Tied to the move alone, so a long rotationDelay can leave the turn still running when
  // onComplete is called.
  if (onComplete) move.OnComplete(std::move(onComplete));
}
