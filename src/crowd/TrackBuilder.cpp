#include "crowd/TrackBuilder.h"

#include <algorithm>
#include <cmath>

#include "crowd/TrackArea.h"
#include "platform/graphics/CustomMeshRenderer.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/MeshBuilders.h"
#include "platform/scene/World.h"

namespace {

constexpr float kSampleSpacing = 1.0f;
// The ribbon starts this far behind the track's first point, so the camera behind the crowd
// never looks past the start of the road.
constexpr float kRunUp = 20.0f;
const glm::vec4 kTrackColour{0.93f, 0.93f, 0.90f, 1.0f};

}  // namespace

std::vector<glm::vec3> SampleCentreLine(const engine::SplinePath& path, float spacing) {
  std::vector<glm::vec3> points;
  const float length = path.Length();
  const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(spacing, 1e-3f))));
  points.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i)
    points.push_back(path.PointAtDistance(length * static_cast<float>(i) / static_cast<float>(steps),
                                          engine::EndOfPathInstruction::Stop));
  return points;
}

engine::GameObject* BuildTrack(const engine::SplinePath& path, const TrackDefinition& track) {
  const std::vector<glm::vec3> centre = SampleCentreLine(path, kSampleSpacing);
  std::vector<glm::vec3> drawn;
  drawn.reserve(centre.size() + 1);
  drawn.push_back(centre.front() - path.DirectionAtDistance(0.0f, engine::EndOfPathInstruction::Stop) * kRunUp);
  drawn.insert(drawn.end(), centre.begin(), centre.end());
  engine::GameObject* object = engine::GameObject::Create("Track");
  auto* renderer = object->AddComponent<engine::CustomMeshRenderer>();
  renderer->mesh = std::make_shared<const engine::MeshData>(engine::BuildRibbon(drawn, track.width));
  renderer->material = engine::MakeMaterial(kTrackColour);
  engine::World::Current().System<engine::NavigationSystem>().SetWalkableArea(
      TrackWalkableArea(centre, track.width * 0.5f));
  return object;
}
