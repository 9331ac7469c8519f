/*
 * Keeps one process-wide table from kind name to builder function, and turns distances along the
 * track into world points and rotations. Registration and lookup share one mutex; a builder found
 * is called after the lock is released.
 */
#include "crowd/LevelObjectBuilders.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct BuilderRegistry {
  std::mutex mutex;
  // Builders live on the heap so that Find's pointer survives other registrations.
  std::map<std::string, std::unique_ptr<LevelObjectBuilders::Builder>> builders;
};

// Made on first use, so a registration that runs during another source file's static
// initialisation still finds it constructed.
BuilderRegistry& Registry() {
  static BuilderRegistry registry;
  return registry;
}

}  // namespace

glm::vec3 LevelBuildContext::TrackPoint(float distance, float offset) const {
  const glm::vec3 centre = path.PointAtDistance(distance, engine::EndOfPathInstruction::Stop);
  // Turning +X by the path's rotation gives the sideways direction, so offsets 2 and -2 land on
  // opposite sides of the centre line. Distances past an end use that end.
  const glm::vec3 right = path.RotationAtDistance(distance, engine::EndOfPathInstruction::Stop) * glm::vec3(1, 0, 0);
  return centre + right * offset;
}

glm::quat LevelBuildContext::TrackRotation(float distance) const {
  return path.RotationAtDistance(distance, engine::EndOfPathInstruction::Stop);
}

void LevelObjectBuilders::Register(const std::string& kind, Builder builder) {
  BuilderRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.builders[kind] = std::make_unique<Builder>(std::move(builder));
}

const LevelObjectBuilders::Builder* LevelObjectBuilders::Find(const std::string& kind) {
  BuilderRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.builders.find(kind);
  return it == registry.builders.end() ? nullptr : it->second.get();
}

std::vector<std::string> LevelObjectBuilders::Names() {
  BuilderRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  std::vector<std::string> names;
  for (const auto& entry : registry.builders) names.push_back(entry.first);
  return names;
}
