#pragma once
// Pieces of the finish area with no behaviour beyond the level-object default (a member that
// touches them dies).
#include <functional>

#include "level/Obs.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class CrowedCtrl;

// The end of the road.
class RoadEndGame : public Obs {
  ENGINE_COMPONENT(RoadEndGame)

 public:
  float radiuDistance = 0.0f;
  std::function<void()> actionUpdate;  // never set

  RoadEndGame() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(radiuDistance);
  }

  // Looks at the crowd and changes nothing.
  void UpdateActiveObs() {}
  CrowedCtrl* crownCtrl() const;
};

// A standing boss figure of the finish decoration.
class Boss : public Obs {
  ENGINE_COMPONENT(Boss)

 public:
  engine::Ref<engine::Animator> animator;

  Boss() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(animator);
  }
};

// A marker on the road.
class PointRoad : public engine::Component {
  ENGINE_COMPONENT(PointRoad)

 public:
  PointRoad() = default;
};
