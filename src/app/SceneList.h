#pragma once
// The build list: index 0 is the boot scene, then the level scenes "Lv1".."Lv57".
#include <memory>

#include "flow/levels/LevelFile.h"
#include "platform/scene/World.h"

namespace throng::app {

inline constexpr int kLevelSceneCount = 57;

// `fixedLevel` set: every level scene is built from it instead of its own file.
void RegisterScenes(engine::World& world, std::shared_ptr<const LevelDefinition> fixedLevel = nullptr);

}  // namespace throng::app
