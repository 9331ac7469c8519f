#pragma once
// Level scenes from level files. Every level shares one template made in code: the track, the
// player's crowd (with its pool, giant, label and steering), the trailing camera and the play
// area; the file adds its values and its list of level objects, each made by the builder
// registered for its kind (LevelObjectBuilders).
#include <filesystem>
#include <string>

#include "flow/levels/LevelFile.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

// Builds `level` into `scene`, the scene being built (the world's active scene). Objects of a
// kind without a builder are skipped with an error line naming the file and the entry.
// Main thread. O(track length) plus `initMan` member copies and the objects' own costs.
void BuildLevelScene(engine::Scene& scene, const LevelDefinition& level);

// The level file of level scene number `number` in `levelsFolder`: LvN.json when it exists,
// else the file of level ((N - 1) mod K) + 1, where K counts the files Lv1.json, Lv2.json ...
// present without a gap (a debug line says which file stands in). Empty, with `error` set, when
// there is no Lv1.json or `number` is below 1. Checks at most K + 1 files.
std::filesystem::path ResolveLevelFile(const std::filesystem::path& levelsFolder, int number, std::string& error);

// The build-list entry of scene "Lv<number>": `prepare` (off the main thread when the scene is
// loaded asynchronously) reads the level file over content/levels/template.json; a file that
// cannot be used gives its one-line error as the scene's error, and the engine stays on the
// previous scene. `build` calls BuildLevelScene.
engine::SceneDefinition LevelSceneDefinition(int number);
