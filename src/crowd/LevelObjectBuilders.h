#pragma once
// Builders of level objects by kind: each kind that a level file may name (LevelObjectKinds,
// which checks its fields) registers here the code that makes its objects in a level scene.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "flow/levels/LevelFile.h"
#include "platform/path/SplinePath.h"
#include "platform/scene/Scene.h"

class CrowedCtrl;

// What a builder gets to place its object.
struct LevelBuildContext {
  engine::Scene& scene;
  const LevelDefinition& level;
  const engine::SplinePath& path;  // the track's centre line
  CrowedCtrl* crowd;               // the player's crowd (not started yet)

  // The world point `distance` along the track and `offset` to its right (negative: left).
  // Costs one path lookup.
  glm::vec3 TrackPoint(float distance, float offset) const;
  // The rotation that faces along the track at `distance`.
  glm::quat TrackRotation(float distance) const;
};

class LevelObjectBuilders {
 public:
  // Makes the objects of one entry of a level file's object list in the scene being built.
  using Builder = std::function<void(const LevelObjectDefinition& object, const LevelBuildContext& context)>;

  // Registers (or replaces) the builder of `kind`. Thread-safe.
  static void Register(const std::string& kind, Builder builder);
  // The builder of `kind`, or nullptr. The pointer stays valid until that kind is registered
  // again. Thread-safe.
  static const Builder* Find(const std::string& kind);
  // Every registered kind, sorted.
  static std::vector<std::string> Names();
};
