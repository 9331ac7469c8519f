#pragma once
// Stand-in for the member-death burst until the level's effects exist: an object from the
// pool's effect queue that shows for `lifetime` seconds after it is activated, then
// deactivates itself and goes back to the pool.
#include "platform/scene/Component.h"

class PopPlaceholder : public engine::Component {
  ENGINE_COMPONENT(PopPlaceholder)

 public:
  float lifetime = 0.5f;

  void OnEnable() override { remaining_ = lifetime; }
  void Update() override;

 private:
  float remaining_ = 0.0f;
};
