#pragma once
// A marker the level editor puts on objects that move with the track; it has no behaviour.
#include "platform/scene/Component.h"

class ItemMove : public engine::Component {
  ENGINE_COMPONENT(ItemMove)
};
