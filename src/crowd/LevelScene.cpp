/*
 * Turns a level number into a built scene in two stages. The prepare stage picks the level file,
 * reads the template and parses the level; the build stage creates the game objects from that
 * result. The parsed level travels between them as an untyped shared pointer, so both lambdas must
 * agree on its type. Within the build, the path comes first because the track and crowd need it,
 * then the crowd, because the camera is placed from its position and the object builders receive
 * it.
 */
#include "crowd/LevelScene.h"

#include <memory>
#include <system_error>

#include "crowd/CameraFollow.h"
#include "crowd/CrowdBuilder.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/LevelObjectBuilders.h"
#include "crowd/SwipeManager.h"
#include "crowd/TrackBuilder.h"
#include "flow/content/GameplayColors.h"
#include "flow/content/Tuning.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace {

using engine::GameObject;

// Below every HUD canvas, so the HUD's controls take their presses first.
constexpr int kPlayAreaSortOrder = -32768;
const glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
// Level files are counted up to this number at most.
constexpr int kMostLevelFiles = 10000;

// The sky and fog of every level: the world's colours and the tuning's fog distances.
engine::SkySettings LevelSky() {
  const WorldColors& colours = ShippedWorldColors();
  engine::SkySettings sky;
  sky.enabled = true;
  sky.horizon = glm::vec3(colours.skyHorizon);
  sky.zenith = glm::vec3(colours.skyZenith);
  sky.fogStart = Tuning::Get().fog.start;
  sky.fogEnd = Tuning::Get().fog.end;
  return sky;
}

void BuildCamera(const CameraDefinition& values, CrowedCtrl& crowd) {
  GameObject* object = GameObject::Create("Main Camera");
  // The same offset goes to the follow component below, so the starting position and the followed
  // one agree.
  object->transform().SetPosition(crowd.transform().position() + values.offset);
  object->transform().SetEulerAngles(values.angles);
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = values.fieldOfView;
  camera->sky = LevelSky();
  auto* follow = object->AddComponent<CameraFollow>();
  follow->target = &crowd.gameObject();
  follow->offset = values.offset;
  follow->speed = values.speed;
}

void BuildPlayArea() {
  GameObject* canvas = engine::UiBuilder::Canvas("PlayArea", kPlayAreaSortOrder, kReferenceResolution, 0.0f);
  GameObject* surface = engine::UiBuilder::Object("PlayAreaSurface", &canvas->transform());
  engine::UiBuilder::Stretch(*surface->GetComponent<engine::RectTransform>());
  auto* image = surface->AddComponent<engine::UiImage>();
  // Alpha 0 keeps the surface invisible, while raycastTarget still lets it receive presses for the
  // SwipeManager on the same object.
  image->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  image->raycastTarget = true;
  surface->AddComponent<SwipeManager>();
}

void BuildObjects(const LevelBuildContext& context) {
  for (const LevelObjectDefinition& object : context.level.objects) {
    const LevelObjectBuilders::Builder* builder = LevelObjectBuilders::Find(object.kind);
    // An unknown kind costs only its own entry; the loop goes on and the rest of the level is
    // still built.
    if (!builder) {
      engine::Debug::LogError(context.level.file + ": " + object.path + ": no builder for kind '" + object.kind +
                              "'; the object is left out");
      continue;
    }
    (*builder)(object, context);
  }
}

std::filesystem::path LevelFileName(const std::filesystem::path& folder, int number) {
  return folder / ("Lv" + std::to_string(number) + ".json");
}

// The error_code overload makes a missing folder or a failed query count as "not there" instead of
// throwing.
bool Exists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const LevelDefinition& level) {
  engine::EventSystem::EnsureExists();
  auto path = std::make_shared<const engine::SplinePath>(level.track.points);
  BuildTrack(*path, level.track);
  CrowedCtrl* crowd = BuildCrowd(level, path);
  BuildCamera(level.crowd.camera, *crowd);
  BuildPlayArea();
  // The context is a temporary made of references and pointers, so a builder must not keep its
  // address after it returns.
  BuildObjects(LevelBuildContext{scene, level, *path, crowd});
}

// An empty result always comes with `error` set; on success `error` is left untouched. Callers can
// therefore test the path alone.
std::filesystem::path ResolveLevelFile(const std::filesystem::path& levelsFolder, int number, std::string& error) {
  if (number < 1) {
    error = "level " + std::to_string(number) + " has no level file (levels count from 1)";
    return {};
  }
  const std::filesystem::path own = LevelFileName(levelsFolder, number);
  if (Exists(own)) return own;
  // Counts the unbroken run from Lv1 and stops at the first gap: with files 1, 2 and 4 it gives 2,
  // although level 4 still gets its own file above.
  int present = 0;
  while (present < kMostLevelFiles && Exists(LevelFileName(levelsFolder, present + 1))) ++present;
  if (present == 0) {
    error = LevelFileName(levelsFolder, 1).string() + ": no level file (the first level's file is missing)";
    return {};
  }
  // Wraps round the files present, counting from 1: with 5 files, level 6 gives 5 % 5 + 1 = 1 and
  // level 12 gives 11 % 5 + 1 = 2. The return above keeps the divisor from being 0.
  const int standIn = (number - 1) % present + 1;
  const std::filesystem::path file = LevelFileName(levelsFolder, standIn);
  engine::Debug::Log("Lv" + std::to_string(number) + ": no level file of its own; using " + file.filename().string());
  return file;
}

engine::SceneDefinition LevelSceneDefinition(int number) {
  engine::SceneDefinition scene;
  scene.name = "Lv" + std::to_string(number);
  // `number` is captured by value because the lambda outlives this call. Each failing step returns
  // with `data` still empty and the reason in `error`.
  scene.prepare = [number](const std::function<void(float)>& progress) {
    engine::PreparedScene prepared;
    const std::filesystem::path folder = engine::ContentPath("levels");
    const std::filesystem::path file = ResolveLevelFile(folder, number, prepared.error);
    if (file.empty()) return prepared;
    const nlohmann::json levelTemplate = LoadLevelTemplate(folder / "template.json", prepared.error);
    if (!prepared.error.empty()) return prepared;
    progress(0.5f);
    LevelLoadResult loaded = LoadLevelFile(file, levelTemplate);
    if (!loaded.error.empty()) {
      prepared.error = loaded.error;
      return prepared;
    }
    // The cast is needed because a pointer to const does not convert to the untyped one; it shares
    // ownership, so the level stays alive with `data`. The build step reads it as const again.
    prepared.data = std::const_pointer_cast<LevelDefinition>(loaded.level);
    progress(1.0f);
    return prepared;
  };
  scene.build = [](engine::Scene& built, const std::shared_ptr<void>& data) {
    if (data) BuildLevelScene(built, *static_cast<const LevelDefinition*>(data.get()));
  };
  return scene;
}
