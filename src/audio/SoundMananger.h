#pragma once
// An empty component kept for scenes that carry it; it has no fields and no behaviour.
#include "platform/scene/Component.h"

class SoundMananger final : public engine::Component {
  ENGINE_COMPONENT(SoundMananger)
};
