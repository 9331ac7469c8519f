#pragma once
// The level's effect spawner: shows the member-death burst where a member dies, taking effect
// objects from the crowd's pool (PoolGame). One per level scene, `Ins` from its start; while it
// lives it is the crowd's death-burst provider (ICrowdEffects), plugged in from its start.
#include <vector>

#include <glm/vec3.hpp>

#include "level/effects/TypeEff.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "seams/Crowd.h"

class EffGame;

class CtrlEff : public engine::Component, public ICrowdEffects {
  ENGINE_COMPONENT(CtrlEff)

 public:
  static CtrlEff* Ins;

  // The effect kinds this spawner knows (their template objects); deactivated at start.
  std::vector<engine::Ref<EffGame>> allEffGame;

  CtrlEff() = default;
  void Fields(auto& v) { v(allEffGame); }

  // One burst from the pool at `pos` for every ManDie entry of allEffGame, whatever kind was
  // asked for; `trans` is not used. With the pool empty nothing is shown. O(entries).
  void SpawnEffGame(TypeEff typeEff, const glm::vec3& pos, engine::Transform* trans);
  // ICrowdEffects: the ManDie burst at `position`, from the spawner that is `Ins`.
  void SpawnManDie(const glm::vec3& position) override;

  // Becomes Ins, deactivates the kinds' templates and takes over the crowd's death effects.
  void Start() override;
  void OnDestroy() override;
};
