#pragma once
// Clips the drawing and the pointer hits of its subtree to its own rect (on screen, as an
// axis-aligned box).
#include "platform/scene/Component.h"

namespace engine {

class RectMask2D : public Component {
  ENGINE_COMPONENT(RectMask2D)

 public:
  RectMask2D() = default;
};

}  // namespace engine
