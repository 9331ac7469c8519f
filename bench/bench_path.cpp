// Speed of the path queries that followers and re-anchoring use, on a track the size of a
// level: 20 control points over about 400 units.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/path/SplinePath.h"

namespace {

engine::SplinePath LevelTrack() {
  std::vector<glm::vec3> points;
  for (int i = 0; i < 20; ++i) {
    const float f = static_cast<float>(i);
    points.push_back({12.0f * std::sin(0.45f * f), 0.3f * f, 20.0f * f});
  }
  return engine::SplinePath(points);
}

// Query points where the game asks: on and beside the track, within the track's width.
std::vector<glm::vec3> QueriesNearTrack(const engine::SplinePath& path, int count, float spread) {
  std::mt19937 random(42);
  std::uniform_real_distribution<float> along(0.0f, path.Length());
  std::uniform_real_distribution<float> offset(-spread, spread);
  std::vector<glm::vec3> queries;
  queries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    queries.push_back(path.PointAtDistance(along(random)) +
                      glm::vec3(offset(random), offset(random) * 0.2f, offset(random)));
  return queries;
}

void BM_PathClosestDistance(benchmark::State& state) {
  const engine::SplinePath path = LevelTrack();
  const std::vector<glm::vec3> queries =
      QueriesNearTrack(path, 4096, static_cast<float>(state.range(0)));
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.ClosestDistance(queries[next]));
    next = (next + 1) & (queries.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
// Argument: how far from the track the query points may lie, in units.
BENCHMARK(BM_PathClosestDistance)->Arg(3)->Arg(30);

void BM_PathPointAtDistance(benchmark::State& state) {
  const engine::SplinePath path = LevelTrack();
  std::mt19937 random(42);
  std::uniform_real_distribution<float> along(-50.0f, path.Length() + 50.0f);
  std::vector<float> distances(4096);
  for (float& d : distances) d = along(random);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.PointAtDistance(distances[next], engine::EndOfPathInstruction::Loop));
    next = (next + 1) & (distances.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathPointAtDistance);

void BM_PathBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LevelTrack().Length());
}
BENCHMARK(BM_PathBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
