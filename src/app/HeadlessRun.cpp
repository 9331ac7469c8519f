#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/SceneList.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/scene/World.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PlayerPrefs.h"

namespace throng::app {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr double kDefaultSeconds = 10.0;
}  // namespace

int RunHeadless(const Options& options) {
  const auto dataDir = engine::ResolveDataDir(options.dataDir);
  if (!dataDir) {
    std::fprintf(stderr, "throng: no usable data folder\n");
    return 1;
  }
  engine::PlayerPrefs::Open(*dataDir);

  std::optional<engine::InputScript> script;
  if (!options.inputScript.empty()) {
    std::string error;
    script = engine::InputScript::Load(options.inputScript, error);
    if (!script) {
      std::fprintf(stderr, "throng: %s\n", error.c_str());
      engine::PlayerPrefs::Close();
      return 2;
    }
  }

  int64_t framesRun = 0;
  std::string sceneName;
  size_t objectCount = 0;
  {
    engine::World world;
    world.SetFixedStep(kStep);
    world.random().Seed(options.seed);
    RegisterScenes(world);
    world.scenes().LoadScene(0);

    const int64_t frameLimit =
        options.frames ? *options.frames
                       : static_cast<int64_t>((options.seconds ? *options.seconds : kDefaultSeconds) / kStep + 0.5);
    const glm::vec2 screen(world.screen().width, world.screen().height);
    for (; framesRun < frameLimit; ++framesRun) {
      if (script) script->Feed(world.inputQueue(), world.time().frameCount + 1, world.time().unscaledTime, screen);
      world.Step(kStep);
    }
    world.SendApplicationQuit();
    sceneName = world.activeScene().name();
    objectCount = world.objectCount();
    std::printf("throng: ran %lld frames headless (%.2f s of game time), scene '%s', %zu objects\n",
                static_cast<long long>(framesRun), world.time().time, sceneName.c_str(), objectCount);
  }
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
  std::printf("throng: saved data in %s\n", dataDir->string().c_str());
  return 0;
}

}  // namespace throng::app
