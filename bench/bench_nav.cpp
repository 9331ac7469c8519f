// Navigation agents chasing formation slots: our NavigationSystem against DetourCrowd on the
// same scenario. N agents of radius 0.15 stand on a flat strip 12 units wide, long in z, in
// the slots of a grid formation (30 columns, 0.35 apart, each slot shaken by up to 0.1) that
// runs forward at 8 units/s from the first step on. One iteration is one step of 1/60 s: moving the formation, giving
// every agent its slot as destination, and stepping the agents. The run is a fixed number of steps, so the formation
// stays on the strip.
//
// Two ways of driving DetourCrowd:
//   BM_Nav_DetourCrowd          a new move target for every agent every step (a path request,
//                               a corridor reset and a boundary query each) with its usual
//                               neighbour range of 12 radii: more work than ours does
//   BM_Nav_DetourCrowdVelocity  driven the way ours is: every agent gets the velocity our
//                               steering rule (ArriveVelocity) asks for towards its slot, and
//                               neighbours are looked for within 2.5 radii, our pair range
//                               (touching distance 2r with the 1.25 margin)
//
// Counters, measured after the last step: the mean ground distance from an agent to its slot,
// and the largest overlap between two agents (max over pairs of 2r - distance, found through
// our spatial hash grid). For ours also the heap allocations per step.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "platform/nav/DiscOverlap.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/Steering.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

constexpr int kSteps = 600;  // 10 s of play
constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.15f;
constexpr float kAgentSpeed = 10.0f;
constexpr float kAgentAcceleration = 30.0f;
constexpr float kRunSpeed = 8.0f;
constexpr float kHalfWidth = 6.0f;
constexpr int kColumns = 30;
constexpr float kSpacing = 0.35f;
constexpr float kNoise = 0.1f;
constexpr float kStripStart = -5.0f;

// A fixed pseudo-random number in [-1, 1] for slot n and axis `salt`.
float Jitter(int n, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(n) * 2654435761u ^ salt * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

// Slot n of the formation, relative to its centre-front point. Like the game's rings, slots
// are shaken by up to kNoise on each axis, so some of them stand closer than two radii and
// their agents have to push each other apart.
glm::vec3 SlotOffset(int n) {
  const int column = n % kColumns;
  const int row = n / kColumns;
  return {(static_cast<float>(column) - 0.5f * (kColumns - 1)) * kSpacing + kNoise * Jitter(n, 1), 0.0f,
          -static_cast<float>(row) * kSpacing + kNoise * Jitter(n, 2)};
}

float FormationLength(int count) { return static_cast<float>((count + kColumns - 1) / kColumns) * kSpacing; }
// The formation's front starts here, so its last row starts just inside the strip.
float FrontStart(int count) { return kStripStart + 1.0f + FormationLength(count); }
float StripEnd(int count) { return FrontStart(count) + kRunSpeed * kSteps * kDt + 5.0f; }

struct Outcome {
  float meanSlotDistance = 0.0f;
  float largestOverlap = 0.0f;
};

Outcome Measure(const std::vector<glm::vec2>& positions, const std::vector<glm::vec2>& slots) {
  Outcome outcome;
  double sum = 0.0;
  for (size_t i = 0; i < positions.size(); ++i) sum += glm::length(positions[i] - slots[i]);
  outcome.meanSlotDistance = static_cast<float>(sum / static_cast<double>(positions.size()));
  const std::vector<float> radii(positions.size(), kRadius);
  engine::SpatialHashGrid grid;
  outcome.largestOverlap =
      engine::LargestOverlap(positions.data(), radii.data(), static_cast<int>(positions.size()), grid);
  return outcome;
}

void Report(benchmark::State& state, const Outcome& outcome) {
  state.counters["mean_slot_distance"] = outcome.meanSlotDistance;
  state.counters["max_overlap"] = outcome.largestOverlap;
}

// --- Ours ------------------------------------------------------------------------------------

void BM_Nav_Throng(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Debug::SetStderrLevel(engine::LogLevel::Error);
  engine::World world;
  world.SetFixedStep(kDt);
  engine::NavigationSystem& nav = world.System<engine::NavigationSystem>();
  nav.SetWalkableArea(engine::WalkableArea::Rectangle({-kHalfWidth, kStripStart}, {kHalfWidth, StripEnd(count)}));

  // The members are children of the running crowd object, as in the game.
  engine::GameObject* crowd = engine::GameObject::Create("crowd");
  crowd->transform().SetPosition({0.0f, 0.0f, FrontStart(count)});
  std::vector<engine::NavAgent*> agents;
  std::vector<glm::vec3> offsets;
  for (int n = 0; n < count; ++n) {
    engine::GameObject* member = engine::GameObject::Create("member", &crowd->transform());
    member->transform().SetLocalPosition(SlotOffset(n));
    auto* agent = member->AddComponent<engine::NavAgent>();
    agent->SetRadius(kRadius);
    agent->SetSpeed(kAgentSpeed);
    agent->SetAcceleration(kAgentAcceleration);
    agents.push_back(agent);
    offsets.push_back(SlotOffset(n));
  }

  float front = FrontStart(count);
  auto step = [&] {
    front += kRunSpeed * kDt;
    crowd->transform().SetPosition({0.0f, 0.0f, front});
    for (int n = 0; n < count; ++n) agents[n]->SetDestination(crowd->transform().TransformPoint(offsets[n]));
    nav.Simulate(kDt);
  };
  step();  // the first step sizes the system's scratch arrays; the timed steps are the steady state
  const long long allocationsBefore = bench::allocations.load();
  for (auto _ : state) step();
  const long long allocations = bench::allocations.load() - allocationsBefore;

  std::vector<glm::vec2> positions, slots;
  for (int n = 0; n < count; ++n) {
    const glm::vec3 p = agents[n]->transform().position();
    const glm::vec3 s = crowd->transform().TransformPoint(offsets[n]);
    positions.emplace_back(p.x, p.z);
    slots.emplace_back(s.x, s.z);
  }
  Report(state, Measure(positions, slots));
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// --- DetourCrowd -----------------------------------------------------------------------------

// The strip as a Recast/Detour navigation mesh, built from its two triangles.
class StripNavMesh {
 public:
  explicit StripNavMesh(float stripEnd) {
    const float cellSize = 0.075f;  // the agent radius is two cells
    const float cellHeight = 0.05f;
    const float verts[] = {-kHalfWidth, 0.0f, kStripStart, kHalfWidth,  0.0f, kStripStart,
                           kHalfWidth,  0.0f, stripEnd,    -kHalfWidth, 0.0f, stripEnd};
    const int tris[] = {0, 2, 1, 0, 3, 2};
    rcConfig config{};
    config.cs = cellSize;
    config.ch = cellHeight;
    config.walkableSlopeAngle = 45.0f;
    config.walkableHeight = static_cast<int>(std::ceil(1.8f / cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(0.3f / cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(kRadius / cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = cellSize * 6.0f;
    config.detailSampleMaxError = cellHeight;
    rcCalcBounds(verts, 4, config.bmin, config.bmax);
    config.bmin[1] -= 1.0f;
    config.bmax[1] += 1.0f;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    rcHeightfield* solid = rcAllocHeightfield();
    Check(rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                              config.ch),
          "heightfield");
    unsigned char areas[2] = {0, 0};
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, 4, tris, 2, areas);
    Check(rcRasterizeTriangles(&context, verts, 4, tris, areas, 2, *solid, config.walkableClimb), "rasterize");
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    Check(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact),
          "compact");
    rcFreeHeightField(solid);
    Check(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "erode");
    Check(rcBuildDistanceField(&context, *compact), "distance field");
    Check(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea), "regions");

    rcContourSet* contours = rcAllocContourSet();
    Check(rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours), "contours");
    rcPolyMesh* mesh = rcAllocPolyMesh();
    Check(rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh), "poly mesh");
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    Check(
        rcBuildPolyMeshDetail(&context, *mesh, *compact, config.detailSampleDist, config.detailSampleMaxError, *detail),
        "detail mesh");
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = 1;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = 1.8f;
    params.walkableRadius = kRadius;
    params.walkableClimb = 0.3f;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    Check(dtCreateNavMeshData(&params, &data, &size), "navmesh data");
    polygons_ = mesh->npolys;
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
    navMesh_ = dtAllocNavMesh();
    Check(dtStatusSucceed(navMesh_->init(data, size, DT_TILE_FREE_DATA)), "navmesh init");
  }
  ~StripNavMesh() { dtFreeNavMesh(navMesh_); }
  StripNavMesh(const StripNavMesh&) = delete;
  StripNavMesh& operator=(const StripNavMesh&) = delete;

  dtNavMesh* get() const { return navMesh_; }
  int polygons() const { return polygons_; }

 private:
  static void Check(bool ok, const char* stage) {
    if (ok) return;
    std::fprintf(stderr, "bench_nav: building the strip navmesh failed at: %s\n", stage);
    std::abort();
  }
  dtNavMesh* navMesh_ = nullptr;
  int polygons_ = 0;
};

enum class DetourDrive { MoveTarget, Velocity };

void RunDetourCrowd(benchmark::State& state, DetourDrive drive) {
  const int count = static_cast<int>(state.range(0));
  StripNavMesh navMesh(StripEnd(count));
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd->init(count, kRadius, navMesh.get())) {
    state.SkipWithError("dtCrowd::init failed");
    dtFreeCrowd(crowd);
    return;
  }
  dtCrowdAgentParams params{};
  params.radius = kRadius;
  params.height = 1.8f;
  params.maxAcceleration = kAgentAcceleration;
  params.maxSpeed = kAgentSpeed;
  params.collisionQueryRange = drive == DetourDrive::MoveTarget ? kRadius * 12.0f : kRadius * 2.5f;
  params.pathOptimizationRange = kRadius * 30.0f;
  params.separationWeight = 2.0f;
  // No obstacle avoidance: with it the agents, wary of the neighbours 0.05 away, do not keep up
  // with a formation running at 8 units/s (they end 2.5 to 4 units behind their slots), and
  // every step costs more. Separation keeps them apart. Driven by velocity there is no path to
  // follow, so the path options are off.
  params.updateFlags = drive == DetourDrive::MoveTarget
                           ? DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION
                           : DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;

  float front = FrontStart(count);
  std::vector<int> ids(count);
  for (int n = 0; n < count; ++n) {
    const glm::vec3 slot = glm::vec3(0.0f, 0.0f, front) + SlotOffset(n);
    const float position[3] = {slot.x, slot.y, slot.z};
    ids[n] = crowd->addAgent(position, &params);
    if (ids[n] < 0) {
      state.SkipWithError("dtCrowd::addAgent failed");
      dtFreeCrowd(crowd);
      return;
    }
  }

  const dtNavMeshQuery* query = crowd->getNavMeshQuery();
  const dtQueryFilter* filter = crowd->getFilter(0);
  const float* extents = crowd->getQueryHalfExtents();
  const glm::vec2 goalVelocity(0.0f, kRunSpeed);
  auto step = [&] {
    front += kRunSpeed * kDt;
    for (int n = 0; n < count; ++n) {
      const glm::vec3 slot = glm::vec3(0.0f, 0.0f, front) + SlotOffset(n);
      if (drive == DetourDrive::MoveTarget) {
        const float target[3] = {slot.x, slot.y, slot.z};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(target, extents, filter, &ref, nearest);
        if (ref) crowd->requestMoveTarget(ids[n], ref, nearest);
      } else {
        const float* p = crowd->getAgent(ids[n])->npos;
        const glm::vec2 desired = engine::ArriveVelocity({slot.x - p[0], slot.z - p[2]}, goalVelocity, kAgentSpeed,
                                                         kAgentAcceleration, 0.0f, kDt);
        const float velocity[3] = {desired.x, 0.0f, desired.y};
        crowd->requestMoveVelocity(ids[n], velocity);
      }
    }
    crowd->update(kDt, nullptr);
  };
  step();  // as for ours: the timed steps are the steady state
  for (auto _ : state) step();

  std::vector<glm::vec2> positions, slots;
  for (int n = 0; n < count; ++n) {
    const float* p = crowd->getAgent(ids[n])->npos;
    const glm::vec3 s = glm::vec3(0.0f, 0.0f, front) + SlotOffset(n);
    positions.emplace_back(p[0], p[2]);
    slots.emplace_back(s.x, s.z);
  }
  Report(state, Measure(positions, slots));
  state.counters["navmesh_polygons"] = navMesh.polygons();
  dtFreeCrowd(crowd);
}

void BM_Nav_DetourCrowd(benchmark::State& state) { RunDetourCrowd(state, DetourDrive::MoveTarget); }
void BM_Nav_DetourCrowdVelocity(benchmark::State& state) { RunDetourCrowd(state, DetourDrive::Velocity); }

}  // namespace

BENCHMARK(BM_Nav_Throng)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nav_DetourCrowd)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nav_DetourCrowdVelocity)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
