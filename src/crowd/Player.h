#pragma once
// Sideways steering of the crowd: while the finger (or mouse button) is down, moving it left or
// right moves `playerHolder`, which carries the crowd, within a half-width that shrinks as the
// crowd gains rings. The crowd calls UpdateMove once per frame while the level runs.
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Player : public engine::Component {
  ENGINE_COMPONENT(Player)

 public:
  static Player* Ins;  // the steering of the loaded level; set when it starts

  bool isPress = false;                          // the pointer is down
  engine::Ref<engine::GameObject> playerHolder;  // moved sideways; carries the crowd
  glm::vec3 initPos{0.0f};                       // pointer at the previous step, viewport units
  float speed = 0.0f;                            // top sideways speed; 0 freezes steering
  float clamp = 2.5f;                            // half-width for a crowd of one ring
  float radius = 2.5f;                           // half-width lost per further ring
  float cache = 0.0f;                            // sideways units per viewport unit of pointer travel

  Player() = default;
  // Copies keep the settings; the press state and the pointer reference start afresh.
  void Fields(auto& v) { v(playerHolder, speed, clamp, radius, cache); }

  // Takes the pointer as the steering reference and marks it pressed (start of the level).
  void StartPlayer();
  // Freezes steering (speed 0); forward movement is not affected.
  void StopPlayer() { speed = 0.0f; }
  // Restores the speed the object started with.
  void ContinuePlayer() { speed = initSpeed; }
  // One steering step (see the .cpp). O(1).
  void UpdateMove();
  // The half-width the holder may use with `rings` rings (never below 0).
  float Limit(int rings) const;

  void Start() override;
  void OnDestroy() override;

 private:
  static glm::vec3 PointerViewport();

  float initSpeed = 0.0f;
};
