// Renderer throughput: posing stick-men, filling the instanced batch (posing every figure, and
// from the pose table as the scene's renderer does), and whole frames of 10 / 1000 / 5000 figures. The frame benchmarks need an X display; run them as
//   xvfb-run -a build/release/bench/bench_render
// (with LIBGL_ALWAYS_SOFTWARE=1 the figures measure Mesa's software rasteriser).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/StickManBatch.h"
#include "platform/window/Window.h"

using namespace engine;

namespace {

glm::mat4 Placement(int i) {
  return glm::translate(glm::mat4(1.0f), {float(i % 70) * 0.3f - 10.5f, 0.0f, float(i / 70) * 0.3f});
}

void BM_PoseStickMan(benchmark::State& state) {
  float phase = 0.0f;
  for (auto _ : state) {
    StickManPose pose = PoseStickMan(StickManState::Run, phase);
    benchmark::DoNotOptimize(pose);
    phase += 0.013f;
  }
}
BENCHMARK(BM_PoseStickMan);

void BM_FillStickManBatch(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  StickManBatch batch;
  for (auto _ : state) {
    batch.Clear();
    for (int i = 0; i < figures; ++i)
      batch.Add(Placement(i), PoseStickMan(StickManState::Run, float(i) * 0.07f));
    benchmark::DoNotOptimize(batch.Instances(StickManMesh::Leg).data());
  }
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_FillStickManBatch)->Arg(10)->Arg(1000)->Arg(5000);

// The batch filled the way the scene's renderer fills it: poses from the table (the phase
// rounded to a step), the far half of the figures with the coarse meshes.
void BM_FillStickManBatchFromPoseTable(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  StickManBatch batch;
  StickManPoseTable poses;
  for (auto _ : state) {
    batch.Clear();
    for (int i = 0; i < figures; ++i)
      batch.Add(Placement(i), poses.Pose(StickManState::Run, float(i) * 0.07f), glm::vec4(1.0f),
                i < figures / 2 ? StickManDetail::Full : StickManDetail::Coarse);
    benchmark::DoNotOptimize(batch.Instances(StickManMesh::Leg).data());
  }
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_FillStickManBatchFromPoseTable)->Arg(10)->Arg(1000)->Arg(5000);

struct GlFixture {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;
};

GlFixture& Gl() {
  static GlFixture fixture = [] {
    GlFixture f;
    if (!std::getenv("DISPLAY")) {
      f.error = "no DISPLAY: run under xvfb-run -a";
      return f;
    }
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    f.window = Window::Create(options, f.error);
    if (f.window) f.renderer = Renderer::Create(*f.window, f.error);
    return f;
  }();
  return fixture;
}

void BM_RenderStickMen(benchmark::State& state) {
  GlFixture& gl = Gl();
  if (!gl.renderer) {
    state.SkipWithError(gl.error.c_str());
    return;
  }
  Renderer& renderer = *gl.renderer;
  const int figures = static_cast<int>(state.range(0));
  const MaterialId material = renderer.CreateMaterial({{0.2f, 0.5f, 1.0f, 1.0f}});
  PassSettings pass;
  pass.view = glm::lookAt(glm::vec3(0, 12, -8), glm::vec3(0, 0, 10), glm::vec3(0, 1, 0));
  pass.projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 200.0f);
  StickManBatch batch;
  float phase = 0.0f;
  for (auto _ : state) {
    batch.Clear();
    for (int i = 0; i < figures; ++i)
      batch.Add(Placement(i), PoseStickMan(StickManState::Run, phase + float(i) * 0.07f));
    renderer.BeginFrame();
    renderer.BeginPass(pass);
    batch.Submit(renderer, material);
    renderer.EndPass();
    glFinish();  // include the rasterisation, not only the queueing
    phase += 0.02f;
  }
  const RenderCounters counters = renderer.Counters();
  state.counters["draw_calls"] = counters.drawCalls;
  state.counters["instances"] = counters.instances;
  state.counters["triangles"] = static_cast<double>(counters.triangles);
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_RenderStickMen)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
