#pragma once
// The build list: index 0 is the boot scene, then the level scenes "Lv1".."Lv57".
#include "platform/scene/World.h"

namespace throng::app {

inline constexpr int kLevelSceneCount = 57;

void RegisterScenes(engine::World& world);

}  // namespace throng::app
