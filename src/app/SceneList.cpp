#include "app/SceneList.h"

#include <string>

#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "crowd/LevelScene.h"
#include "flow/GameMananger.h"
#include "flow/GameManangerSetup.h"
#include "level/entries/LevelKinds.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/ScreensSetup.h"

namespace throng::app {
namespace {

using engine::GameObject;

// The boot scene creates the long-lived services once it has run a frame: the sound manager
// first (it stores the sound switch and keeps its sources across scene loads), then the level
// manager, which loads the stored level's scene at its own first frame, then the screens.
class BootScene : public engine::Component {
  ENGINE_COMPONENT(BootScene)
 public:
  void Start() override {
    CreateAudioMananger(GameSoundSetup());
    CreateGameMananger();
    CreateScreens();
  }
};

// Each level scene reads its level file when it is prepared and is built from it.
engine::SceneDefinition LevelScene(int number, const std::shared_ptr<const LevelDefinition>& fixedLevel) {
  engine::SceneDefinition scene = LevelSceneDefinition(number);
  if (fixedLevel)
    scene.prepare = [fixedLevel](const std::function<void(float)>&) {
      engine::PreparedScene prepared;
      prepared.data = std::const_pointer_cast<LevelDefinition>(fixedLevel);
      return prepared;
    };
  return scene;
}

}  // namespace

void RegisterScenes(engine::World& world, std::shared_ptr<const LevelDefinition> fixedLevel) {
  RegisterAllLevelKinds();  // before any level file is read
  std::vector<engine::SceneDefinition> scenes;
  engine::SceneDefinition boot;
  boot.name = "Boot";
  boot.build = [](engine::Scene&, const std::shared_ptr<void>&) {
    GameObject::Create("Boot")->AddComponent<BootScene>();
  };
  scenes.push_back(std::move(boot));
  for (int level = 1; level <= kLevelSceneCount; ++level) scenes.push_back(LevelScene(level, fixedLevel));
  world.scenes().SetBuildList(std::move(scenes));
}

}  // namespace throng::app
