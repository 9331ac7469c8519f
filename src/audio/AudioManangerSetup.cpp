/*
 * Builds the object tree that AudioMananger works on: an inactive root, pool templates below it,
 * then a holder with the named sources and footstep loops. The manager's fields are filled while
 * the root is still inactive, because activating it is what starts the manager and fills the
 * pools. A live manager is returned as it stands, and the given setup is then ignored.
 */
#include "audio/AudioManangerSetup.h"

#include <array>
#include <string>

#include "audio/AudioMananger.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/GameObject.h"

using engine::AudioSourceComponent;
using engine::GameObject;
using engine::SoundLibrary;

namespace {

// Each entry serves as both object name and bank clip name, so a rename here must match a clip in
// SoundLibrary and the name callers pass to PlaySound.
constexpr std::string_view kSoundNames[] = {
    "PortRight", "PortWrong",  "ChangeColor", "CollectGem", "jump",       "giant",
    "DieByBoss", "Down",       "TrapBoss 1",  "TrapBoss 2", "TrapBoss 3", "TrapBoss 4",
    "win",       "die",        "lose",        "mnG1",       "GemUI",      "BuySuc",
    "BuyFail",   "btn",        "x"};

// Bank clips of the footstep loops (one runner, a small group, a crowd) and the pool sounds.
constexpr std::array<std::string_view, 3> kFootStepClips{"footstep1", "footstep2", "footstep3"};
constexpr std::string_view kDeathClip = "pop";
constexpr std::string_view kJumpClip = "jump";
constexpr std::string_view kDiamondClip = "diamondPop";

AudioSourceComponent* AddSource(std::string name, std::string_view clip, engine::Transform& parent) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  return object->AddComponent<AudioSourceComponent>(SoundLibrary::Find(clip));
}

}  // namespace

std::span<const std::string_view> GameSoundNames() { return kSoundNames; }

AudioMananger* CreateAudioMananger(const AudioManangerSetup& setup) {
  if (AudioMananger::Ins != nullptr) return AudioMananger::Ins;
  GameObject* root = GameObject::Create("AudioMananger");
  root->SetActive(false);  // the pools are filled when it first becomes active, below
  auto* manager = root->AddComponent<AudioMananger>();

  GameObject* templates = GameObject::Create("Templates", &root->transform());
  // The templates stay inactive under this parent even after the root is activated; they exist to
  // be copied.
  templates->SetActive(false);
  manager->soundTrapDie = AddSource("soundTrapDie", kDeathClip, templates->transform());
  manager->soundTrapDie->SetPitch(setup.trapDiePitch);
  manager->sound = AddSource("sound", kDeathClip, templates->transform());
  manager->soundJump = AddSource("soundJump", kJumpClip, templates->transform());
  manager->soundGem = AddSource("soundGem", kDiamondClip, templates->transform());
  manager->initSoundDie = setup.initSoundDie;
  manager->initSoundPop = setup.initSoundPop;
  manager->initSoundJump = setup.initSoundJump;
  manager->initSoundPopGem = setup.initSoundPopGem;

  GameObject* holder = GameObject::Create("Sounds", &root->transform());
  manager->transSound = holder;
  for (std::string_view name : kSoundNames)
    manager->SoundGame.emplace_back(AddSource(std::string(name), name, holder->transform()));
  // List order matters, since PlayFootStep picks a loop by index: i = 0 makes "FootStep1" with
  // clip "footstep1", the single runner.
  for (size_t i = 0; i < kFootStepClips.size(); ++i) {
    AudioSourceComponent* loop =
        AddSource("FootStep" + std::to_string(i + 1), kFootStepClips[i], holder->transform());
    loop->SetLoop(true);
    loop->SetVolume(setup.footStepVolume);
    manager->soundFootStep.emplace_back(loop);
  }

  // Must stay last: templates, pool sizes or sources set after this would come too late for the
  // filling of the pools.
  root->SetActive(true);
  return manager;
}
