#include "app/SceneList.h"

#include <string>

#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "crowd/LevelScene.h"
#include "flow/GameMananger.h"
#include "flow/GameManangerSetup.h"
#include "flow/loading/Loading.h"
#include "flow/loading/PopUpLoading.h"
#include "flow/loading/Scenes.h"
#include "level/entries/LevelKinds.h"
#include "screens/ScreensSetup.h"

namespace throng::app {
namespace {

using engine::GameObject;

// The first scene (build index 0) makes the long-lived services once it has run a frame: the
// sound manager first (it stores the sound switch and keeps its sources across scene loads),
// then the screens. With the loading screens it adds the loading popup, the scene loader and its
// own loading screen, which loads the first level scene behind a progress bar; the level manager
// comes with that scene. Started directly, the level manager is made here, and at its first
// frame loads the stored level's scene at once (no loading popup is there to go through).
class BootScene : public engine::Component {
  ENGINE_COMPONENT(BootScene)
 public:
  StartUp startUp = StartUp::LoadingScreens;

  void Start() override {
    CreateAudioMananger(GameSoundSetup());
    if (startUp == StartUp::Direct) {
      CreateGameMananger();
      CreateScreens();
      return;
    }
    CreateScreens();
    PopUpLoading::Create();
    GameObject::Create("Scenes")->AddComponent<Scenes>();  // found by Scenes::Instance()
    Loading::Create();
  }
};

// Each level scene reads its level file when it is prepared and is built from it. The level
// manager comes with the first level scene the game opens (later ones find it there); at its
// first frame it loads the stored level's scene through the loading popup.
engine::SceneDefinition LevelScene(int number, const std::shared_ptr<const LevelDefinition>& fixedLevel) {
  engine::SceneDefinition scene = LevelSceneDefinition(number);
  if (fixedLevel)
    scene.prepare = [fixedLevel](const std::function<void(float)>&) {
      engine::PreparedScene prepared;
      prepared.data = std::const_pointer_cast<LevelDefinition>(fixedLevel);
      return prepared;
    };
  scene.build = [build = std::move(scene.build)](engine::Scene& built, const std::shared_ptr<void>& data) {
    CreateGameMananger();
    build(built, data);
  };
  return scene;
}

}  // namespace

void RegisterScenes(engine::World& world, StartUp startUp, std::shared_ptr<const LevelDefinition> fixedLevel) {
  RegisterAllLevelKinds();  // before any level file is read
  std::vector<engine::SceneDefinition> scenes;
  engine::SceneDefinition boot;
  boot.name = "Boot";
  boot.build = [startUp](engine::Scene&, const std::shared_ptr<void>&) {
    GameObject::Create("Boot")->AddComponent<BootScene>()->startUp = startUp;
  };
  scenes.push_back(std::move(boot));
  for (int level = 1; level <= kLevelSceneCount; ++level) scenes.push_back(LevelScene(level, fixedLevel));
  world.scenes().SetBuildList(std::move(scenes));
}

}  // namespace throng::app
