#pragma once
// The level camera: trails the crowd along the track from the start of the level, and at the
// end flies to scripted viewpoints (MoveToCamera), after which it never trails again in that
// level.
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class CameraFollow : public engine::Component {
  ENGINE_COMPONENT(CameraFollow)

 public:
  // The per-frame camera behaviour: the trailing step, or none while (and after) a scripted
  // flight runs.
  static std::function<void()> actionUpdateCamera;

  engine::Ref<engine::GameObject> target;  // what the camera trails (the crowd)
  glm::vec3 offset{0.0f};  // start position relative to the target; z is the trailing distance
  float speed = 0.0f;      // each frame closes speed * frame time (at most all) of the gap in z

  CameraFollow() = default;
  void Fields(auto& v) { v(target, offset, speed); }

  // Stops the trailing for good, turns `camera` to `rotation` (Euler degrees) after
  // `rotationDelay` seconds and moves it to `position` (default ease), taking the tuning's
  // camera.flightTurnSeconds and camera.flightMoveSeconds; `onComplete` (may be empty) runs
  // when the move ends. Starts two tweens.
  static void MoveToCamera(const glm::vec3& position, const glm::vec3& rotation, float rotationDelay,
                           engine::Transform& camera, std::function<void()> onComplete);

  // Places the camera at the target + offset and installs the trailing step.
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Trail();
  // How much further than `offset` the camera stands for the crowd's present width.
  float PullBack(engine::GameObject& followed) const;
  glm::vec3 lastTarget_{0.0f};
  float heading_ = 0.0f;  // the target's smoothed sideways speed
  bool hasLast_ = false;

  static inline CameraFollow* trailing_ = nullptr;  // whose step actionUpdateCamera holds
};
