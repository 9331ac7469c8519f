#pragma once
// Marks a root canvas as one the pointer can hit. Canvases without it are drawn but never
// receive pointer events.
#include "platform/scene/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
  ENGINE_COMPONENT(GraphicRaycaster)

 public:
  GraphicRaycaster() = default;
};

}  // namespace engine
