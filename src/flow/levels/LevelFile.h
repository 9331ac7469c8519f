#pragma once
// Level files: content/levels/LvN.json. A level file holds only what differs from the shared
// template (content/levels/template.json): both are merged member by member, then validated.
// Schema (every length in world units, every speed in world units per second):
//
//   "track":   { "points": [[x, y, z], ...] (at least 2, the path runs along +z),
//                "width": number > 0, "endOfPath": "Loop" | "Reverse" | "Stop" }
//   "crowd":   { "cRadius": > 0, "cAmountPerCircleMan": whole >= 1, "cTimeSort": > 0,
//                "colorCrowned": [r, g, b, a] (0..1), "forwardSpeed": > 0, "diamond": whole >= 0,
//                "initMan": whole >= 0, "initEffPop": whole >= 0,
//                "player": { "speed": >= 0, "clamp": >= 0, "radius": >= 0, "cache": >= 0 },
//                "camera": { "offset": [x, y, z], "speed": >= 0, "angles": [x, y, z] degrees,
//                            "fieldOfView": 1..179 } }
//   "objects": [ { "kind": a registered kind, "distance": 0..track length,
//                  "offset": sideways, within half the track width, ...the kind's own fields } ]
//
// A broken file gives one error line naming the file, the field and what is wrong.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/path/EndOfPathInstruction.h"

struct TrackDefinition {
  std::vector<glm::vec3> points;
  float width = 8.0f;
  engine::EndOfPathInstruction endOfPath = engine::EndOfPathInstruction::Stop;
  float length = 0.0f;  // of the smooth path through the points
};

struct PlayerDefinition {
  float speed = 0.0f;
  float clamp = 2.5f;
  float radius = 2.5f;
  float cache = 0.0f;
};

struct CameraDefinition {
  glm::vec3 offset{0.0f};
  float speed = 0.0f;
  glm::vec3 angles{0.0f};
  float fieldOfView = 60.0f;
};

struct CrowdDefinition {
  float cRadius = 0.0f;
  int cAmountPerCircleMan = 1;
  float cTimeSort = 0.0f;
  glm::vec4 colorCrowned{1.0f};
  float forwardSpeed = 0.0f;
  int diamond = 0;
  int initMan = 0;
  int initEffPop = 0;
  PlayerDefinition player;
  CameraDefinition camera;
};

struct LevelObjectDefinition {
  std::string kind;
  float distance = 0.0f;
  float offset = 0.0f;
  nlohmann::json fields;  // the whole entry, for the kind's builder
  std::string path;       // "objects.3", for error lines
};

struct LevelDefinition {
  std::string file;
  TrackDefinition track;
  CrowdDefinition crowd;
  std::vector<LevelObjectDefinition> objects;
};

// The kinds of level objects a file may name, each with a check of its own fields.
class LevelObjectKinds {
 public:
  // `check` reads the entry's own fields through `fields` under `path` ("objects.3").
  using Check = std::function<void(engine::JsonFields& fields, const std::string& path, const LevelDefinition& level)>;
  static void Register(const std::string& kind, Check check);
  static const Check* Find(const std::string& kind);
  static std::vector<std::string> Names();
};

struct LevelLoadResult {
  std::shared_ptr<const LevelDefinition> level;
  std::string error;  // one line; empty on success
};

// Parses `text` (named `fileName` in errors) over the template and validates it.
LevelLoadResult ParseLevel(const std::string& text, const std::string& fileName, const nlohmann::json& levelTemplate);
// Reads the file, then ParseLevel. Safe to call off the main thread.
LevelLoadResult LoadLevelFile(const std::filesystem::path& file, const nlohmann::json& levelTemplate);
// Reads the shared template; null with `error` when it cannot be read or is not a JSON object.
nlohmann::json LoadLevelTemplate(const std::filesystem::path& file, std::string& error);
