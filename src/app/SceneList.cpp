#include "app/SceneList.h"

#include <string>

namespace throng::app {
namespace {

// The boot scene hands over to the first level once it has run a frame.
class BootScene : public engine::Component {
  ENGINE_COMPONENT(BootScene)
 public:
  void Start() override { world().scenes().LoadScene("Lv1"); }
};

engine::SceneDefinition LevelScene(int number) {
  engine::SceneDefinition scene;
  scene.name = "Lv" + std::to_string(number);
  scene.build = [](engine::Scene& built, const std::shared_ptr<void>&) {
    engine::GameObject::Create("Level")->SetName(built.name());
  };
  return scene;
}

}  // namespace

void RegisterScenes(engine::World& world) {
  std::vector<engine::SceneDefinition> scenes;
  engine::SceneDefinition boot;
  boot.name = "Boot";
  boot.build = [](engine::Scene&, const std::shared_ptr<void>&) {
    engine::GameObject::Create("Boot")->AddComponent<BootScene>();
  };
  scenes.push_back(std::move(boot));
  for (int level = 1; level <= kLevelSceneCount; ++level) scenes.push_back(LevelScene(level));
  world.scenes().SetBuildList(std::move(scenes));
}

}  // namespace throng::app
