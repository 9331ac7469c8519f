#include "app/SceneList.h"

#include <cmath>
#include <string>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderers.h"

namespace throng::app {
namespace {

using engine::GameObject;

// The boot scene hands over to the first level once it has run a frame.
class BootScene : public engine::Component {
  ENGINE_COMPONENT(BootScene)
 public:
  void Start() override { world().scenes().LoadScene("Lv1"); }
};

// Runs a stick-man forward on the spot: advances its pose and bobs along the track.
class Jogger : public engine::Component {
  ENGINE_COMPONENT(Jogger)
 public:
  float cadence = 1.6f;  // strides per second
  void Update() override {
    if (auto* figure = gameObject().GetComponent<engine::StickManRenderer>())
      figure->phase = std::fmod(figure->phase + cadence * engine::Time::deltaTime(), 1.0f);
  }
};

GameObject* Box(const char* name, glm::vec3 position, glm::vec3 size, const engine::MaterialRef& material) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition(position);
  object->transform().SetLocalScale(size);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::BuiltinMesh::Box;
  renderer->material = material;
  return object;
}

void Label(const char* text, glm::vec3 position, glm::vec4 colour, float height) {
  GameObject* object = GameObject::Create(std::string("Label ") + text);
  object->transform().SetPosition(position);
  auto* label = object->AddComponent<engine::TextLabel>();
  label->text = text;
  label->color = colour;
  label->worldHeight = height;
}

// Until level files exist, every level scene shows the same stretch of track: the ground, two
// gates with their labels, and a small crowd running in formation.
void BuildPlaceholderLevel(engine::Scene& scene) {
  GameObject* level = GameObject::Create(scene.name());
  (void)level;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform().SetPosition({0.0f, 9.0f, -9.0f});
  cameraObject->transform().SetEulerAngles({35.0f, 0.0f, 0.0f});
  cameraObject->AddComponent<engine::Camera>();

  Box("Track", {0.0f, -0.25f, 30.0f}, {8.0f, 0.5f, 80.0f}, engine::MakeMaterial({0.93f, 0.93f, 0.9f, 1.0f}));
  const auto helps = engine::MakeMaterial({0.15f, 0.55f, 1.0f, 0.55f}, false, true);
  const auto hurts = engine::MakeMaterial({1.0f, 0.35f, 0.2f, 0.55f}, false, true);
  Box("Gate +10", {-2.0f, 1.25f, 8.0f}, {3.8f, 2.5f, 0.2f}, helps);
  Box("Gate -5", {2.0f, 1.25f, 8.0f}, {3.8f, 2.5f, 0.2f}, hurts);
  Label("+10", {-2.0f, 1.4f, 7.8f}, {1, 1, 1, 1}, 1.0f);
  Label("-5", {2.0f, 1.4f, 7.8f}, {1, 1, 1, 1}, 1.0f);

  const auto crowd = engine::MakeMaterial({0.2f, 0.45f, 1.0f, 1.0f});
  int index = 0;
  for (int ring = 0; ring < 3; ++ring) {
    const int count = ring == 0 ? 1 : ring * 6;
    for (int i = 0; i < count; ++i, ++index) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      GameObject* man = GameObject::Create("Man");
      man->transform().SetPosition({0.6f * ring * std::cos(angle), 0.0f, 2.0f + 0.6f * ring * std::sin(angle)});
      auto* figure = man->AddComponent<engine::StickManRenderer>();
      figure->material = crowd;
      figure->state = engine::StickManState::Run;
      figure->phase = 0.13f * static_cast<float>(index);
      man->AddComponent<Jogger>();
    }
  }
  Label(std::to_string(index).c_str(), {0.0f, 2.2f, 2.0f}, {0.2f, 0.45f, 1.0f, 1.0f}, 0.7f);
}

engine::SceneDefinition LevelScene(int number) {
  engine::SceneDefinition scene;
  scene.name = "Lv" + std::to_string(number);
  scene.build = [](engine::Scene& built, const std::shared_ptr<void>&) { BuildPlaceholderLevel(built); };
  return scene;
}

}  // namespace

void RegisterScenes(engine::World& world) {
  std::vector<engine::SceneDefinition> scenes;
  engine::SceneDefinition boot;
  boot.name = "Boot";
  boot.build = [](engine::Scene&, const std::shared_ptr<void>&) {
    GameObject::Create("Boot")->AddComponent<BootScene>();
  };
  scenes.push_back(std::move(boot));
  for (int level = 1; level <= kLevelSceneCount; ++level) scenes.push_back(LevelScene(level));
  world.scenes().SetBuildList(std::move(scenes));
}

}  // namespace throng::app
