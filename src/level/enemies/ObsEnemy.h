#pragma once
// A lone chaser: once the player's crowd comes within `radius`, it dashes at a random member
// (tweens of `enemy.dashSeconds`, a new target whenever the chosen one is gone) and takes the first member it
// touches with it.
#include <functional>

#include "crowd/CrowedCtrl.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class ObsEnemy : public engine::Component {
  ENGINE_COMPONENT(ObsEnemy)

 public:
  float radius = 0.0f;                 // distance at which it starts its run
  engine::Ref<CrowedCtrl> player;      // found in the scene when the object is created
  std::function<void()> actionUpdate;  // current step

  ObsEnemy() = default;
  // Copies keep the run distance; they find the crowd and their target afresh.
  void Fields(auto& v) { v(radius); }

  // Finds the player's crowd and starts watching it.
  void Awake() override;
  void Update() override;
  // A live crowd member touching it dies with it (once).
  void OnTriggerEnter(engine::Collider& other) override;

  // The member it runs at, or nullptr.
  Man* target() const { return target_.get(); }

 private:
  void ActiveToPlayer();
  void Retarget();
  // Tweens towards a random member; false when the crowd is empty.
  bool RunAtRandomMember();

  engine::Ref<Man> target_;
  bool isDestroy = false;
};
