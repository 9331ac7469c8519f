#pragma once
// Keeps a count or health badge above the figures it counts: each frame it moves its own object
// (the badge label) to the top of the front of the active stick-men among `figures`' children
// (and `figures` itself, for a lone boss), so the badge rides above whoever is ahead, follows
// members that run off to a fight and rises with a growing giant. With no active figure the
// label is switched off (and on again when figures return). Large crowds are sampled (at most kSampled figures), so the cost per
// frame does not grow with the crowd.
#include <optional>

#include <glm/vec3.hpp>

#include "platform/graphics/Renderers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class CountBadge : public engine::Component {
  ENGINE_COMPONENT(CountBadge)

 public:
  static constexpr int kSampled = 256;
  engine::Ref<engine::Transform> figures;  // the counted figures are its children

  void Fields(auto& v) { v(figures); }
  void LateUpdate() override;

  // Top front of the active figures: their middle across, the front-most along `figures`'
  // forward, the highest head. nullopt when none is active.
  static std::optional<glm::vec3> TopFront(const engine::Transform& figures);
  // Makes `label` a badge in the tuning's style that rides above the figures under `figures`;
  // the player's own count (`players`) is the largest, enemies and bosses a share of it.
  static CountBadge* Attach(engine::TextLabel& label, engine::Transform& figures, bool players = false);
};
