#include "app/WindowedRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelInput.h"
#include "app/RunDriver.h"
#include "app/StartUpAhead.h"
#include "app/PlayRun.h"
#include "flow/content/Tuning.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace throng::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFixedStep = 1.0f / 60.0f;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Resident memory of this process in megabytes (0 where /proc is not available).
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Feeds one window event to the world; false when the window was closed.
bool Forward(const engine::WindowEvent& event, engine::World& world) {
  engine::InputQueue& queue = world.inputQueue();
  // Window pixels run top-down; the game's screen points run bottom-up.
  const glm::vec2 point(event.x, static_cast<float>(world.screen().height) - event.y);
  switch (event.type) {
    case engine::WindowEventType::PointerDown:
      if (event.pointerId == 0) queue.PointerDown(point);
      break;
    case engine::WindowEventType::PointerMove:
      if (event.pointerId == 0) queue.PointerMove(point);
      break;
    case engine::WindowEventType::PointerUp:
      if (event.pointerId == 0) queue.PointerUp(point);
      break;
    case engine::WindowEventType::KeyDown:
      if (!event.repeat && event.key < engine::Key::Count) queue.KeyDown(event.key);
      break;
    case engine::WindowEventType::KeyUp:
      if (event.key < engine::Key::Count) queue.KeyUp(event.key);
      break;
    case engine::WindowEventType::Resized:
      engine::Screen::SetSize(event.width, event.height);
      break;
    case engine::WindowEventType::FocusGained:
      world.SendApplicationFocus(true);
      break;
    case engine::WindowEventType::FocusLost:
      world.SendApplicationFocus(false);
      break;
    case engine::WindowEventType::Quit:
      return false;
  }
  return true;
}

// Frame rate, renderer counters and resident memory, printed about once a second.
class StatsLine {
 public:
  void AfterFrame(const engine::Renderer& renderer, engine::World& world) {
    ++frames_;
    if (SecondsSince(start_) < 1.0) return;
    const engine::RenderCounters& counters = renderer.Counters();
    std::printf("throng: %.0f fps, %d draw calls, %d instances, %lld triangles, %.0f MB resident, %.1f s\n",
                frames_ / SecondsSince(start_), counters.drawCalls, counters.instances, counters.triangles,
                ResidentMegabytes(), world.time().time);
    start_ = Clock::now();
    frames_ = 0;
  }

 private:
  Clock::time_point start_ = Clock::now();
  int frames_ = 0;
};

// Holds a fixed-step run to real time: a frame that came sooner than one step after the last
// waits out the rest, so the picture and the sound go at the game's own pace; a late frame
// waits for nothing and the next one counts from it (a loaded machine plays slower, the same
// way). A screenshot run does not wait: only its picture counts.
class FramePacer {
 public:
  void AfterFrame() {
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFixedStep));
    due_ += step;
    const Clock::time_point now = Clock::now();
    if (now < due_) std::this_thread::sleep_until(due_);
    else due_ = now;
  }

 private:
  Clock::time_point due_ = Clock::now();
};

// Saves the window's picture once the game time reaches `at`; false when it failed.
bool SaveScreenshot(engine::Renderer& renderer, const Options& options, engine::World& world) {
  std::string error;
  if (!renderer.SaveScreenshot(options.screenshot, 0, error)) {
    std::fprintf(stderr, "throng: screenshot failed: %s\n", error.c_str());
    return false;
  }
  std::printf("throng: saved %s at %.2f s (%d draw calls)\n", options.screenshot.c_str(), world.time().time,
              renderer.Counters().drawCalls);
  return true;
}

}  // namespace

int RunWindowed(const Options& options) {
  const Clock::time_point processStart = Clock::now();
  std::optional<StartUpAhead> ahead;  // begun while the window is being made
  std::string error;
  std::optional<engine::InputScript> script;
  if (!LoadInputScript(options, script, error)) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 2;
  }
  engine::WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  const bool capturing = !options.screenshot.empty();
  windowOptions.vsync = !capturing;
  windowOptions.connected = [&ahead] { ahead.emplace(); };
  std::unique_ptr<engine::Window> window = engine::Window::Create(windowOptions, error);
  if (!window) {
    std::fprintf(stderr, "throng: no window (%s)\n", error.c_str());
    return kNoWindow;
  }
  std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(
      *window, error, ahead ? std::optional(ahead->TakeDefaultFont()) : std::nullopt);
  if (!renderer) {
    std::fprintf(stderr, "throng: no renderer (%s)\n", error.c_str());
    return kNoWindow;
  }

  RunRules rules;
  rules.frames = options.frames;
  rules.seconds = options.seconds;
  std::optional<BotPlayer> bot;
  if (options.bot) bot.emplace(true);
  RunDriver driver(rules, std::move(script), std::move(bot));
  driver.SetScreen(options.screen);
  if (options.play) driver.SetPlayer(*options.play, options.bot);
  // Declared before the session: the world's sources must never outlive the device.
  engine::AudioOutput audio;
  audio.OpenInBackground();
  GameSession session(options, error);
  if (!error.empty()) {
    std::fprintf(stderr, "throng: %s\n", error.c_str());
    return 1;
  }
  engine::World& world = session.world();
  engine::AudioSystem::Of(world).SetOutput(&audio);
  const glm::ivec2 drawable = window->DrawableSize();
  engine::Screen::SetSize(drawable.x, drawable.y);
  world.System<engine::RenderSystem>().Attach(renderer.get());
  world.System<engine::RenderSystem>().SetFigureDetail({Tuning::Get().render.coarseFiguresBeyond});
  if (renderer->SoftwareRasteriser()) renderer->SetTrianglesPerPortion(Tuning::Get().render.softwarePortionTriangles);
  // A screenshot is taken at a game time, and a --fixed-step run must repeat frame for frame:
  // neither may depend on how fast frames come, nor on a worker thread preparing scenes.
  const bool fixedStep = capturing || options.fixedStep;
  if (fixedStep) {
    world.SetFixedStep(kFixedStep);
    world.scenes().SetPrepareInBackground(false);
  }
  std::optional<FramePacer> pacer;
  if (fixedStep && !capturing) pacer.emplace();

  std::vector<engine::WindowEvent> events;
  StatsLine stats;
  Clock::time_point last = Clock::now();
  int exitCode = 0;
  bool running = true;
  bool homeShown = false;
  while (running) {
    window->PollEvents(events);
    for (const engine::WindowEvent& event : events) running = running && Forward(event, world);
    if (!running) break;
    const Clock::time_point now = Clock::now();
    driver.Frame(world, std::chrono::duration<float>(now - last).count());
    last = now;
    if (capturing && world.time().time + 1e-6 >= options.screenshotAt) {
      if (!SaveScreenshot(*renderer, options, world)) exitCode = 1;
      running = false;
    }
    window->SwapBuffers();
    if (driver.frames() == 1 && options.stats)
      std::printf("throng: first frame presented %.0f ms after start\n", SecondsSince(processStart) * 1000.0);
    if (options.stats) stats.AfterFrame(*renderer, world);
    if (options.stats && !homeShown && LevelTakesInput()) {
      homeShown = true;
      std::printf("throng: the level's home screen is up %.0f ms after start\n", SecondsSince(processStart) * 1000.0);
    }
    running = running && driver.Running();
    if (pacer) pacer->AfterFrame();
  }
  if (driver.stop() == RunStop::ScriptFailed) {
    std::fprintf(stderr, "throng: %s\n", driver.scriptFailure().c_str());
    exitCode = 1;
  }
  driver.WarnOfUnplayedInput();
  std::optional<nlohmann::ordered_json> played;
  if (const GamePlayer* player = driver.player()) played = PlaySummary(*player, driver.report(), world);
  const nlohmann::ordered_json levelReport = played ? nlohmann::ordered_json() : driver.report().ToJson(world);
  session.Quit();
  if (played) PrintPlaySummary(*played);
  if (!options.report.empty() && !WriteReport(options.report, played ? *played : levelReport)) exitCode = 1;
  world.System<engine::RenderSystem>().Attach(nullptr);
  engine::AudioSystem::Of(world).SetOutput(nullptr);
  return exitCode;
}

}  // namespace throng::app
