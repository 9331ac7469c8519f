#pragma once
// A marker on a saw's blade; the blade's motion, if any, comes from its animation or its
// ObsPath. No behaviour.
#include "platform/scene/Component.h"

class ObsSaw : public engine::Component {
  ENGINE_COMPONENT(ObsSaw)
};
