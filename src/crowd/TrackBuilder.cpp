#include "crowd/TrackBuilder.h"

#include <algorithm>
#include <cmath>

#include "crowd/TrackArea.h"
#include "flow/content/GameplayColors.h"
#include "platform/graphics/Renderers.h"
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
constexpr float kKerbWidth = 0.35f;
constexpr float kKerbLift = 0.02f;     // above the road, so the two never fight for a pixel
constexpr float kGroundDrop = 0.05f;   // the land's top below the road
constexpr float kGroundBeyond = 150.0f;  // land reaches this far past the track every way

// Both kerbs as one mesh: strips just outside the road's edges, following its line.
engine::MeshData BuildKerbs(const std::vector<glm::vec3>& line, float roadWidth) {
  engine::MeshData kerbs;
  for (float side : {-1.0f, 1.0f}) {
    std::vector<glm::vec3> edge;
    edge.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
      const glm::vec3 ahead = line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0];
      const glm::vec3 flat{ahead.x, 0.0f, ahead.z};
      const glm::vec3 across = glm::length(flat) > 1e-5f ? glm::normalize(glm::vec3(flat.z, 0.0f, -flat.x)) : glm::vec3(1, 0, 0);
      edge.push_back(line[i] + across * side * (roadWidth + kKerbWidth) * 0.5f + glm::vec3(0.0f, kKerbLift, 0.0f));
    }
    kerbs.Append(engine::BuildRibbon(edge, kKerbWidth));
  }
  return kerbs;
}

// The land round the track: one flat slab under it, reaching well past its ends and sides.
void BuildGround(const std::vector<glm::vec3>& line) {
  glm::vec3 low = line.front(), high = line.front();
  for (const glm::vec3& point : line) low = glm::min(low, point), high = glm::max(high, point);
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition({(low.x + high.x) * 0.5f, low.y - kGroundDrop - 0.5f, (low.z + high.z) * 0.5f});
  auto* look = ground->AddComponent<engine::MeshRenderer>();
  look->mesh = engine::BuiltinMesh::Box;
  look->meshScale = {high.x - low.x + 2.0f * kGroundBeyond, 1.0f, high.z - low.z + 2.0f * kGroundBeyond};
  look->material = engine::MakeMaterial(ShippedWorldColors().ground);
}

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
  engine::GameObject* kerbs = engine::GameObject::Create("Kerbs", &object->transform());
  auto* kerbLook = kerbs->AddComponent<engine::CustomMeshRenderer>();
  kerbLook->mesh = std::make_shared<const engine::MeshData>(BuildKerbs(drawn, track.width));
  kerbLook->material = engine::MakeMaterial(ShippedWorldColors().trackEdge);
  BuildGround(drawn);
  engine::World::Current().System<engine::NavigationSystem>().SetWalkableArea(
      TrackWalkableArea(centre, track.width * 0.5f));
  return object;
}
