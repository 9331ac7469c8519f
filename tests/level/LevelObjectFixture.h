#pragma once
// A level scene built from an inline level (the shared template with a test's own overrides,
// through ParseLevel, so every object entry passes the level file's checks) on the real World:
// track, crowd, pool, camera, the level objects of the test, and the game's sound manager.
// The level starts paused, as a freshly loaded level does; Run() lets the crowd go.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioMananger.h"
#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/LevelScene.h"
#include "crowd/Man.h"
#include "crowd/PathFollower.h"
#include "crowd/PoolGame.h"
#include "flow/GameMananger.h"
#include "flow/levels/LevelFile.h"
#include "level/entries/LevelObjectEntries.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/UserEncryption.h"
#include "seams/Seams.h"
#include "support/WorldFixture.h"

namespace level_test {

// Counts the level manager's game-over events while it lives.
class GameOverWatch {
 public:
  GameOverWatch() : id_(GameMananger::actionGameOver.Add([this] { ++count; })) {}
  ~GameOverWatch() { GameMananger::actionGameOver.Remove(id_); }
  GameOverWatch(const GameOverWatch&) = delete;
  GameOverWatch& operator=(const GameOverWatch&) = delete;
  int count = 0;

 private:
  int id_;
};

// The HUD coin counter as the level objects see it, plugged into the home while it lives:
// its label text (none: no label) and the coin flights asked of it.
class CoinCounterDouble final : public ICoins {
 public:
  struct Flight {
    CoinFlight flight;
    int amount, cost;
    glm::vec3 target, start;
    bool hasEnd;
  };
  explicit CoinCounterDouble(std::optional<std::string> label = std::nullopt) : label(std::move(label)) {
    Seams::Get().coins.Plug(*this);
  }
  ~CoinCounterDouble() override { Seams::Get().coins.Unplug(*this); }
  CoinCounterDouble(const CoinCounterDouble&) = delete;
  CoinCounterDouble& operator=(const CoinCounterDouble&) = delete;

  void AddCoins(CoinFlight kind, int amount, int cost, glm::vec3 posTarget, glm::vec3 posInit,
                std::function<void()> actionEnd) override {
    flights.push_back({kind, amount, cost, posTarget, posInit, static_cast<bool>(actionEnd)});
  }
  glm::vec3 TargetPosition() override { return target; }
  std::optional<std::string> DiamondLabelText() override { return label; }
  void SetDiamondLabelText(const std::string& text) override { label = text; }

  std::optional<std::string> label;
  glm::vec3 target{900.0f, 1800.0f, 0.0f};
  std::vector<Flight> flights;
};

// The device as the level sees it, plugged into the home while it lives: the vibrations asked
// for (true: short) and the analytics "select content" events.
class DeviceRecorder final : public IDevice {
 public:
  DeviceRecorder() { Seams::Get().device.Plug(*this); }
  ~DeviceRecorder() override { Seams::Get().device.Unplug(*this); }
  DeviceRecorder(const DeviceRecorder&) = delete;
  DeviceRecorder& operator=(const DeviceRecorder&) = delete;

  void Vibration(bool isShort) override { vibrations.push_back(isShort); }
  void LogFirEventSelectContent(const std::string& name, const std::string& content) override {
    events.emplace_back(name, content);
  }

  std::vector<bool> vibrations;
  std::vector<std::pair<std::string, std::string>> events;
};

class LevelObjectTest : public WorldFixture {
 protected:
  LevelObjectTest() {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(dir_.path());
    UserEncryption::SetDeviceIdentifierForTests("0123456789abcdef0123456789abcdef");
    engine::Screen::SetSize(1080, 1920);
    GameMananger::isOverGame = false;
    GameMananger::isPauseGame = true;
    RegisterLevelObjectEntries();
  }
  ~LevelObjectTest() override {
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
    UserEncryption::ResetForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }

  // The template level with `overrides` merged over it, as a level file; the error line when
  // it does not load.
  static LevelLoadResult Parse(const nlohmann::json& overrides) {
    std::string error;
    const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
    EXPECT_EQ(error, "");
    return ParseLevel(overrides.dump(), "test.json", levelTemplate);
  }

  // A straight 120-unit track with `objects`, built into a scene; the first frame runs (the
  // crowd starts with one member and every object has its creation step).
  CrowedCtrl& Build(const nlohmann::json& objects, nlohmann::json overrides = nlohmann::json::object()) {
    if (!overrides.contains("track")) overrides["track"] = {{"points", {{0, 0, 0}, {0, 0, 120}}}};
    overrides["objects"] = objects;
    LevelLoadResult loaded = Parse(overrides);
    EXPECT_EQ(loaded.error, "");
    level_ = loaded.level;
    if (!level_) throw std::runtime_error("the test level does not load: " + loaded.error);
    BuildLevelScene(world.activeScene(), *level_);
    Frames(1);
    EXPECT_NE(CrowedCtrl::Ins, nullptr);
    return *CrowedCtrl::Ins;
  }

  // The game's sound manager, sound on.
  static AudioMananger& Sounds() {
    engine::PlayerPrefs::SetInt(AudioMananger::Key_Sound, 1);
    return *CreateAudioMananger(GameSoundSetup());
  }
  // Whether the named sound is playing now.
  static bool Playing(std::string_view name) {
    if (!AudioMananger::Ins) return false;
    for (const auto& source : AudioMananger::Ins->SoundGame)
      if (source && source->gameObject().name() == name && source->isPlaying()) return true;
    return false;
  }
  // Whether the named sound has played in some frame run by Step or RunUntil.
  bool Heard(const std::string& name) const { return heard_.count(name) > 0; }
  // One frame, noting the named sounds that play in it.
  void Step() {
    Frames(1);
    if (!AudioMananger::Ins) return;
    for (const auto& source : AudioMananger::Ins->SoundGame)
      if (source && source->isPlaying()) heard_.insert(source->gameObject().name());
  }

  static void Run() {
    GameMananger::isPauseGame = false;
    GameMananger::isOverGame = false;
  }
  static CrowedCtrl& Crowd() { return *CrowedCtrl::Ins; }
  static int Count() { return Crowd().GetAmountmanCurr(); }
  static float CrowdDistance() { return Crowd().pathFollower->distanceTravelled; }

  // Grows the crowd to `count` members and lets them settle into formation (the level paused).
  void GrowTo(int count) {
    Crowd().IncreCrowed(count - Count());
    Frames(30);
    ASSERT_EQ(Count(), count);
  }
  // Runs the level (a lost level stays lost) until the crowd has travelled `distance`, at most
  // `seconds`.
  void RunUntil(float distance, float seconds = 30.0f) {
    GameMananger::isPauseGame = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && CrowdDistance() < distance; ++frame) Step();
  }

  std::shared_ptr<const LevelDefinition> level_;

 public:
  // The first object of the scene carrying T (inactive ones too).
  template <class T>
  T* Find() {
    return world.FindObjectOfType<T>(true);
  }
  template <class T>
  std::vector<T*> FindAll() {
    return world.FindObjectsOfType<T>(true);
  }

 protected:
  // Puts `man` where `object` is (its trigger's centre) and runs one frame (Step): the contact
  // step sees it inside.
  void Touch(Man& man, const engine::Component& object) {
    const engine::Collider* trigger = object.gameObject().GetComponent<engine::Collider>();
    glm::vec3 at = object.transform().position();
    if (trigger) at = object.transform().TransformPoint(trigger->center);
    man.transform().SetPosition({at.x, man.transform().position().y, at.z});
    Step();
  }


 private:
  std::set<std::string> heard_;
  ::test_support::TempDir dir_;
};

}  // namespace level_test
