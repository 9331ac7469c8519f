// Cost of the screen UI per frame: laying out and building the draw list for a HUD-sized tree,
// and one pointer hit test, with the heap allocations each makes once warmed up.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

// `panels` panels of 10 buttons (a panel image, a button image and a label each) on one canvas.
void BuildHud(int panels) {
  Screen::SetSize(1080, 1920);
  GameObject* canvas = UiBuilder::Canvas("HUD", 0, {1080, 1920}, 0.0f);
  for (int p = 0; p < panels; ++p) {
    GameObject* panel = UiBuilder::Panel("Panel" + std::to_string(p), &canvas->transform(), {1000, 1800});
    panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
    for (int b = 0; b < 10; ++b) {
      Button* button = UiBuilder::ButtonWithLabel("Button", &panel->transform(), "Level " + std::to_string(b), {300, 120});
      button->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -800.0f + 160.0f * b});
    }
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  World world;
  BuildHud(static_cast<int>(state.range(0)));
  UiSystem& ui = UiSystem::Of(world);
  ui.BuildDrawList();  // warm the buffers
  const long long before = bench::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList().commands().size());
  state.counters["allocs_per_build"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["commands"] = static_cast<double>(ui.drawList().commands().size());
}
BENCHMARK(BM_BuildDrawList)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// What a frame that never draws (headless) pays for the UI: the system's own step.
void BM_UiStepHeadless(benchmark::State& state) {
  World world;
  BuildHud(static_cast<int>(state.range(0)));
  UiSystem& ui = UiSystem::Of(world);
  ui.Step();
  for (auto _ : state) {
    world.time().frameCount++;  // a new frame each time, as World::Step would count it
    ui.Step();
  }
}
BENCHMARK(BM_UiStepHeadless)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  World world;
  BuildHud(static_cast<int>(state.range(0)));
  UiSystem& ui = UiSystem::Of(world);
  ui.RefreshLayout();
  ui.Raycast({540, 960});
  const long long before = bench::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({540, 960}).object);
  state.counters["allocs_per_hit"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
