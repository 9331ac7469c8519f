#pragma once
// Stands in for the final boss: records what the giant and the grouping ask of it. It waits
// (IsWaiting) until the first crowd member touches its trigger, once.
#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "crowd/Man.h"
#include "crowd/encounters/IGroupingBoss.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace test_support {

class FinalBossDouble : public engine::Component, public IGroupingBoss {
  ENGINE_COMPONENT(FinalBossDouble)
 public:
  int health = 10;
  bool waiting = true;
  engine::Ref<engine::Transform> posCamera;
  std::vector<TypeAnimObs> anims;
  bool labelHidden = false;
  bool victoryShown = false;

  int BossHealth() const override { return health; }
  glm::vec3 BossPosition() const override { return transform().position(); }
  void PlayAnim(TypeAnimObs anim) override { anims.push_back(anim); }
  void HideHealthLabel() override { labelHidden = true; }
  void ShowVictoryEffect() override { victoryShown = true; }
  engine::Transform* CameraPoint() const override { return posCamera.get(); }
  bool IsWaiting() const override { return waiting; }
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject().layer() == Man::kLayer && other.gameObject().GetComponent<Man>()) waiting = false;
  }
  bool Played(TypeAnimObs anim) const { return std::find(anims.begin(), anims.end(), anim) != anims.end(); }
};

}  // namespace test_support
