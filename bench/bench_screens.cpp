// Cost of the game's screens per frame, with the home screen up and with the skin shop open:
// laying the UI out and building its draw list (every frame that draws), and drawing that list
// through the GL renderer. The draw benchmarks need an X display; run them as
//   xvfb-run -a build/release/bench/bench_screens
// (with LIBGL_ALWAYS_SOFTWARE=1 they measure Mesa's software rasteriser).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flow/GameManangerSetup.h"
#include "platform/core/Log.h"
#include "platform/graphics/UiRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "progression/prefs/UserEncryption.h"
#include "screens/ScreensSetup.h"
#include "screens/hud/CanvasController.h"

using namespace engine;

namespace {

// A world with the level manager and the screens on a 1080 x 1920 screen, data in a fresh folder.
struct ScreensWorld {
  explicit ScreensWorld(bool shop) {
    Debug::SetStderrEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("throng-bench-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlayerPrefs::Open(dir);
    UserEncryption::SetDeviceIdentifierForTests("0123456789abcdef0123456789abcdef");
    world = std::make_unique<World>();
    Screen::SetSize(1080, 1920);
    world->SetFixedStep(1.0f / 60.0f);
    EventSystem::EnsureExists();
    CreateGameMananger();
    CreateScreens();
    for (int i = 0; i < 3; ++i) world->Step(0.0f);
    if (shop) CanvasController::Instance()->OnClickBtnShop();
    for (int i = 0; i < 30; ++i) world->Step(0.0f);
  }
  ~ScreensWorld() {
    world.reset();
    UserEncryption::ResetForTests();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<World> world;
};

const char* ScreenName(int64_t shop) { return shop ? "shop" : "home"; }

void BM_ScreenUiLayoutAndList(benchmark::State& state) {
  ScreensWorld screens(state.range(0) != 0);
  UiSystem& ui = UiSystem::Of(*screens.world);
  for (auto _ : state) {
    screens.world->time().frameCount++;  // a new frame: the layout is not reused
    benchmark::DoNotOptimize(ui.BuildDrawList().commands().size());
  }
  state.counters["commands"] = static_cast<double>(ui.drawList().commands().size());
  state.SetLabel(ScreenName(state.range(0)));
}
BENCHMARK(BM_ScreenUiLayoutAndList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScreenUiDraw(benchmark::State& state) {
  WindowOptions options;
  options.width = 1080;
  options.height = 1920;
  options.vsync = false;
  std::string error;
  std::unique_ptr<Window> window = Window::Create(options, error);
  std::unique_ptr<Renderer> renderer = window ? Renderer::Create(*window, error) : nullptr;
  if (!renderer) {
    state.SkipWithError(("no GL window: " + error).c_str());
    return;
  }
  ScreensWorld screens(state.range(0) != 0);
  const UiDrawList& list = UiSystem::Of(*screens.world).BuildDrawList();
  UiRenderer ui;
  int drawCalls = 0;
  for (auto _ : state) {
    renderer->BeginFrame();
    PassSettings clear;
    renderer->BeginPass(clear);
    renderer->EndPass();
    ui.Draw(*renderer, list);
    glFinish();
    drawCalls = renderer->Counters().drawCalls;
  }
  state.counters["draw_calls"] = drawCalls;
  state.SetLabel(ScreenName(state.range(0)));
}
BENCHMARK(BM_ScreenUiDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
