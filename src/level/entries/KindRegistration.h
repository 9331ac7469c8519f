#pragma once
// Registers one kind of level object with both registries: the level file's field check
// (LevelObjectKinds) and the scene builder (LevelObjectBuilders). Both run the kind's one
// reader, so a file that passes the check builds exactly what it says.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "crowd/LevelObjectBuilders.h"
#include "flow/levels/LevelFile.h"
#include "level/build/Pose.h"
#include "level/entries/EntryFields.h"
#include "level/entries/EntrySchema.h"
#include "platform/core/Log.h"

// The entry alone, nested under its path ("objects.3"), so that error lines name the same
// field as the file's check does. An entry without a path is read as "entry".
nlohmann::json EntryDocument(const LevelObjectDefinition& object, std::string& path);
// Where the entry goes: distance and offset along the track, facing along it, named after its
// kind and path ("saw objects.5").
Pose EntryPose(const LevelObjectDefinition& object, const LevelBuildContext& context);
// The level's death effects, made once per level scene before its first object (they need the
// crowd, which has not started yet). Nothing without a crowd.
void EnsureLevelEffects(const LevelBuildContext& context);

// `read(entry, level)` reads and checks the kind's fields and returns its settings;
// `build(settings, pose, context)` makes the object. A builder handed fields that fail the
// reader (a level made in code) logs the error line and leaves the object out.
template <class Read, class Build>
void RegisterKind(const std::string& kind, Read read, Build build) {
  LevelObjectKinds::Register(kind, [read](engine::JsonFields& fields, const std::string& path, const LevelDefinition& level) {
    EntryFields entry(fields, path + ".");
    (void)read(entry, level);
  });
  LevelObjectBuilders::Register(kind, [read, build](const LevelObjectDefinition& object, const LevelBuildContext& context) {
    std::string path;
    const nlohmann::json document = EntryDocument(object, path);
    engine::JsonFields fields(document, context.level.file);
    EntryFields entry(fields, path + ".");
    const auto settings = read(entry, context.level);
    if (!fields.ok()) {
      engine::Debug::LogError(fields.error() + "; the object is left out");
      return;
    }
    EnsureLevelEffects(context);
    build(settings, EntryPose(object, context), context);
  });
}

// A kind whose fields come from its schema (EntrySchema.h): the reader is derived from it, and so
// is its row of the `group` table in content/README.md.
template <class Settings, class Schema, class Build>
void RegisterSchemaKind(const char* group, const std::string& kind, const char* what, Schema schema, Build build) {
  KindDocs::Add(DocOf<Settings>(group, kind, what, schema));
  RegisterKind(
      kind, [schema](EntryFields& entry, const LevelDefinition& level) { return ReadBySchema<Settings>(schema, entry, level); },
      std::move(build));
}
