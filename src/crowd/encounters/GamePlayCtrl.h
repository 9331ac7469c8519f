#pragma once
// The gameplay settings object of a level scene: the player's crowd, the material a lone
// stranger takes when it joins, and the colours the level's crowds may wear. One per level
// scene, reached through `Ins` (set when it is created, cleared when it goes).
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"

class CrowedCtrl;

class GamePlayCtrl : public engine::Component {
  ENGINE_COMPONENT(GamePlayCtrl)

 public:
  static GamePlayCtrl* Ins;

  engine::Ref<CrowedCtrl> player;
  engine::MaterialRef materialPlayer;  // given to a single stranger who joins
  std::vector<glm::vec4> colorSelect;

  void Fields(auto& v) { v(player, materialPlayer, colorSelect); }

  void Awake() override;
  void OnDestroy() override;
};
