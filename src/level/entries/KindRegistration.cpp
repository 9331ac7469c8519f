/*
 * Prepares what a kind's builder needs before it makes an object: a document to read the fields
 * from, a pose, and the level's effects. EntryDocument runs first, since the reader works on its
 * result; the effects and the pose follow only when the fields were read without error.
 */
#include "level/entries/KindRegistration.h"

#include "crowd/CrowedCtrl.h"
#include "crowd/PoolGame.h"
#include "level/build/EffectObjects.h"
#include "level/effects/EffGame.h"

nlohmann::json EntryDocument(const LevelObjectDefinition& object, std::string& path) {
  path = object.path.empty() ? "entry" : object.path;
  nlohmann::json document = object.fields;
  // Innermost name last: "objects.3" nests the entry under "3" under "objects".
  for (size_t end = path.size(); end != std::string::npos;) {
    // For "objects.3" the first pass wraps the fields in "3" and the second wraps that in
    // "objects". The test for 0 matters for a path with a leading dot: `end - 1` would wrap round,
    // the same dot would be found again and the loop would not end.
    const size_t dot = end == 0 ? std::string::npos : path.rfind('.', end - 1);
    const size_t start = dot == std::string::npos ? 0 : dot + 1;
    nlohmann::json outer = nlohmann::json::object();
    outer[path.substr(start, end - start)] = std::move(document);
    document = std::move(outer);
    end = dot;
  }
  return document;
}

Pose EntryPose(const LevelObjectDefinition& object, const LevelBuildContext& context) {
  return {context.TrackPoint(object.distance, object.offset), context.TrackRotation(object.distance),
          object.kind + " " + (object.path.empty() ? std::string("entry") : object.path)};
}

void EnsureLevelEffects(const LevelBuildContext& context) {
  CrowedCtrl* crowd = context.crowd;
  PoolGame* pool = crowd ? crowd->poolGame.get() : nullptr;
  if (!pool) return;
  // RegisterKind's builder calls this before each object it makes; an `objPop` that already
  // carries an EffGame stops the effects being built again.
  if (engine::GameObject* current = pool->objPop.get(); current && current->GetComponent<EffGame>()) return;
  BuildLevelEffects(*pool, crowd->material);
}
