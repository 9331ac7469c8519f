#pragma once
// The build list: index 0 is the first scene, then the level scenes "Lv1".."Lv57".
#include <memory>

#include "flow/levels/LevelFile.h"
#include "platform/scene/World.h"

namespace throng::app {

inline constexpr int kLevelSceneCount = 57;

// How the first scene starts the game.
enum class StartUp {
  // As the phone game: the loading screen loads "Lv1"; the level manager that comes with it
  // loads the stored level's scene behind the loading popup, as every later level is loaded.
  LoadingScreens,
  // Straight into the stored level's scene, with no loading screens (the level tools, which
  // play each level on its own from a fresh start).
  Direct,
};

// `fixedLevel` set: every level scene is built from it instead of its own file.
void RegisterScenes(engine::World& world, StartUp startUp, std::shared_ptr<const LevelDefinition> fixedLevel = nullptr);

}  // namespace throng::app
