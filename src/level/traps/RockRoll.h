#pragma once
// A marker on a rolling rock; `speed` is kept for the editor and not read. No behaviour.
#include "platform/scene/Component.h"

class RockRoll : public engine::Component {
  ENGINE_COMPONENT(RockRoll)

 public:
  float speed = 0.0f;
};
