// Every shipped level, played by the built-in player in a tall and a wide picture: while the
// level runs, the "Level N" label and the progress bar at the top of the HUD never lie over a
// gate, a boss or the giant the camera shows (they sit over the sky, above the horizon).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelRuns.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/ManGiant.h"
#include "flow/content/Tuning.h"
#include "level/bosses/ObsBoss.h"
#include "level/bosses/ObsBossFinal.h"
#include "level/gates/ItemChangeColor.h"
#include "level/gates/PortX.h"
#include "platform/anim/Animator.h"
#include "platform/core/ContentPath.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CustomMeshRenderer.h"
#include "platform/graphics/Renderers.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTreeWalk.h"
#include "screens/hud/CanvasController.h"
#include "support/TempDir.h"

namespace {

// One parameter of the test: a level and the picture size in pixels to play it at. That size feeds
// the screen size, the camera projection and the test's name.
struct HudShot {
  int level;
  int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// HudShot; a failing case then prints as "Lv3 1080x1920" instead of raw bytes.
void PrintTo(const HudShot& shot, std::ostream* out) {
  *out << "Lv" << shot.level << " " << shot.width << "x" << shot.height;
}

constexpr int kSampleEvery = 20;  // frames (a third of a second)
constexpr float kFigureHeight = 1.9f;  // a stick-man at scale 1, raised arms included
constexpr float kFigureHalfWidth = 0.5f;

// Probes Lv1, Lv2 and so on until a file is missing, so the numbering must have no gap: with Lv1,
// Lv2 and Lv4 present it returns 2 and Lv4 goes untested.
int ShippedLevelCount() {
  int count = 0;
  while (std::filesystem::exists(engine::ContentPath("levels/Lv" + std::to_string(count + 1) + ".json"))) ++count;
  return count;
}

std::vector<HudShot> Shots() {
  std::vector<HudShot> shots;
  for (int level = 1; level <= ShippedLevelCount(); ++level) {
    shots.push_back({level, 1080, 1920});
    shots.push_back({level, 1920, 1080});
  }
  return shots;
}

// The world-space corners of what an object draws: its meshes' boxes and its figures.
void AddCorners(const engine::Transform& transform, const engine::Bounds& local, std::vector<glm::vec3>& out) {
  const glm::mat4 model = transform.localToWorldMatrix();
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick max or min per axis: i = 5 (binary 101) takes max x, min y, max
    // z. All eight corners are needed because a rotated box can have any of them outermost on the
    // picture.
    const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                           (i & 4) ? local.max.z : local.min.z);
    out.push_back(glm::vec3(model * glm::vec4(corner, 1.0f)));
  }
}

// Gathers world-space corners from the three kinds of renderer on the object and its children. An
// object with none of them gives an empty list, which SeenBox treats as not seen.
std::vector<glm::vec3> DrawnCorners(engine::GameObject& object) {
  std::vector<glm::vec3> corners;
  std::vector<engine::MeshRenderer*> meshes;
  object.GetComponentsInChildren(meshes);
  for (const engine::MeshRenderer* mesh : meshes) {
    // The box is in the mesh's local space, centred on its offset: offset 0 and scale 2 give -1 to
    // 1. AddCorners then applies the transform's own scale and rotation on top.
    const engine::Bounds unit{mesh->meshOffset - 0.5f * mesh->meshScale, mesh->meshOffset + 0.5f * mesh->meshScale};
    AddCorners(mesh->transform(), unit, corners);
  }
  std::vector<engine::CustomMeshRenderer*> customs;
  object.GetComponentsInChildren(customs);
  for (const engine::CustomMeshRenderer* custom : customs)
    if (custom->mesh && !custom->mesh->Empty()) AddCorners(custom->transform(), custom->mesh->ComputeBounds(), corners);
  std::vector<engine::StickManRenderer*> figures;
  object.GetComponentsInChildren(figures);
  for (const engine::StickManRenderer* figure : figures) {
    const float s = figure->scale;
    const engine::Animator* animator = figure->gameObject().GetComponent<engine::Animator>();
    const bool fallen = animator && engine::StickManRenderer::StateFromName(animator->currentStateName()) ==
                                        engine::StickManState::Dead;
    // Standing, or lying on the ground whichever way it fell.
    const float across = fallen ? kFigureHeight * s : kFigureHalfWidth * s;
    // At scale 2 a standing figure is 2 wide and 3.8 high; a fallen one reaches 3.8 to each side
    // but is only 2 high. The fallen box is deliberately generous, as it covers each direction of
    // the fall.
    const float up = fallen ? 2.0f * kFigureHalfWidth * s : kFigureHeight * s;
    AddCorners(figure->transform(), {{-across, 0.0f, -across}, {across, up, across}}, corners);
  }
  return corners;
}

// The picture's box around what `object` draws, when all of it is in front of the camera and
// nearer than where the fog hides everything; nullopt otherwise.
std::optional<engine::UiRect> SeenBox(engine::GameObject& object, const engine::CameraProjection& camera,
                                      glm::vec3 eye, float fogEnd) {
  const std::vector<glm::vec3> corners = DrawnCorners(object);
  if (corners.empty()) return std::nullopt;
  // Starts inside out, so the first corner replaces both limits.
  glm::vec2 lo(1e9f), hi(-1e9f);
  float nearest = 1e9f;
  for (const glm::vec3& corner : corners) {
    const glm::vec3 p = camera.WorldToScreenPoint(corner);
    // A corner at or behind the near plane has no usable picture position, so one such corner
    // drops the whole object rather than clipping it.
    if (p.z <= camera.NearClip()) return std::nullopt;
    nearest = std::min(nearest, glm::length(corner - eye));
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  // Measured as straight distance from the eye to the closest corner: an object is dropped only
  // when even that corner is at or past the fog's end.
  if (nearest >= fogEnd) return std::nullopt;
  const engine::UiRect picture{0.0f, 0.0f, static_cast<float>(camera.ScreenWidth()), static_cast<float>(camera.ScreenHeight())};
  // Clipped to the picture, so parts outside it cannot count; an object wholly off to one side
  // ends up without area and is dropped below.
  const engine::UiRect box = engine::UiRect::Intersect(engine::UiRect::FromMinMax(lo, hi), picture);
  if (box.width <= 0.0f || box.height <= 0.0f) return std::nullopt;
  return box;
}

// Needs shared area: boxes spanning 0 to 10 and 10 to 20 only touch and do not overlap.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  const engine::UiRect both = engine::UiRect::Intersect(a, b);
  return both.width > 0.0f && both.height > 0.0f;
}

std::string Describe(const engine::UiRect& r) {
  std::ostringstream text;
  text << "[" << static_cast<int>(r.x) << ", " << static_cast<int>(r.y) << " .. " << static_cast<int>(r.xMax()) << ", "
       << static_cast<int>(r.yMax()) << "]";
  return text.str();
}

// Appends, so one list can hold several types, each with its label for the message. The pointers
// are used only within the same look at the world.
template <class T>
void Collect(engine::World& world, const char* kind, std::vector<std::pair<std::string, engine::GameObject*>>& out) {
  for (T* found : world.FindObjectsOfType<T>()) out.emplace_back(kind, &found->gameObject());
}

class HudClearOfTrack : public ::testing::TestWithParam<HudShot> {};

// The look callback passed to PlayLevel only counts and records during the run; the verdict comes
// afterwards, from the two counters and the recorded lines.
TEST_P(HudClearOfTrack, TheLevelLabelAndProgressBarCoverNoGateBossOrGiant) {
  const HudShot& shot = GetParam();
  ::test_support::TempDir data;
  throng::app::Options options;
  options.dataDir = data.path().string();
  options.bot = true;
  const float fogEnd = Tuning::Get().fog.end;
  // samples counts looks with the HUD and the crowd present; checked counts sightings, so one gate
  // seen in three looks adds three.
  int samples = 0, checked = 0;
  std::vector<std::string> covered;
  auto look = [&](engine::World& world) {
    // As a window does once the game is up (the level starts frames later, at the bot's tap).
    if (world.time().frameCount <= 1) engine::Screen::SetSize(shot.width, shot.height);
    // Five recorded lines are enough to explain a failure; after that the counters stop as well. A
    // single look may still pass five, since the limit is tested only here.
    if (world.time().frameCount % kSampleEvery != 0 || covered.size() >= 5) return;
    CanvasController* hud = CanvasController::Instance();
    const engine::Camera* camera = engine::Camera::main();
    // The crowd controller's presence is taken as the sign that a level is loaded.
    if (!hud || !camera || !world.FindObjectOfType<CrowedCtrl>()) return;
    std::vector<std::pair<std::string, engine::UiRect>> hudBoxes;
    for (auto [name, rect] : {std::pair{"label", hud->mUILevel.get()},
                              std::pair{"progress bar", hud->LevelProcess ? hud->LevelProcess->gameObject().GetComponent<engine::RectTransform>() : nullptr}})
      if (rect && rect->gameObject().activeInHierarchy()) hudBoxes.emplace_back(name, engine::ui_walk::ScreenBox(*rect));
    if (hudBoxes.empty()) return;
    ++samples;
    // Uses the same size as Screen::SetSize above, so that objects and HUD boxes are compared in
    // the same pixels.
    const engine::CameraProjection lens = camera->Projection(shot.width, shot.height);
    std::vector<std::pair<std::string, engine::GameObject*>> things;
    Collect<PortX>(world, "gate", things);
    Collect<ItemChangeColor>(world, "colour gate", things);
    Collect<ObsBoss>(world, "boss", things);
    Collect<ObsBossFinal>(world, "final boss", things);
    Collect<ManGiant>(world, "giant", things);
    for (auto& [kind, object] : things) {
      if (!object->activeInHierarchy()) continue;
      const std::optional<engine::UiRect> seen = SeenBox(*object, lens, camera->transform().position(), fogEnd);
      if (!seen) continue;
      ++checked;
      for (const auto& [name, box] : hudBoxes)
        if (Overlap(*seen, box)) {
          std::ostringstream line;
          line << "at " << world.time().time << " s the " << name << " " << Describe(box) << " covers the " << kind
               << " '" << object->name() << "' " << Describe(*seen);
          covered.push_back(line.str());
        }
    }
  };
  std::string error;
  const std::optional<throng::app::LevelRunResult> run =
      throng::app::PlayLevel(options, shot.level, true, nullptr, error, look, 120.0);
  ASSERT_TRUE(run) << error;
  // Guards against an empty pass: without these two checks, a run that never showed the HUD or any
  // object would record no overlap and succeed.
  EXPECT_GT(samples, 10) << "the label and bar were seen while the level ran";
  EXPECT_GT(checked, samples) << "gates and bosses were in view";
  for (const std::string& line : covered) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HudClearOfTrack, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<HudShot>& info) {
                           // Names must be unique within the suite. Orientation is enough while
                           // Shots gives one tall and one wide size per level; a second tall size
                           // would clash on "Lv1_portrait".
                           return "Lv" + std::to_string(info.param.level) +
                                  (info.param.width < info.param.height ? "_portrait" : "_landscape");
                         });

}  // namespace
