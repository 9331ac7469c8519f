#pragma once
// A level scene for benchmarks: the shared level template with the benchmark's own overrides
// (track, crowd, objects), built by BuildLevelScene on a fresh world at a fixed 60 Hz step, with
// the preferences in a scratch folder, and crowds allowed up to 20,000 members (AllowCrowdsOf).
// The level starts paused with one member; Grow and Start then set the crowd up as each
// benchmark needs.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/AudioManangerSetup.h"
#include "flow/content/SoundSetup.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/LevelScene.h"
#include "flow/GameMananger.h"
#include "flow/levels/LevelFile.h"
#include "level/entries/LevelKinds.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace bench {

constexpr float kStep = 1.0f / 60.0f;

// Preferences in a scratch folder (removed afterwards), sound switched on.
class BenchPrefs {
 public:
  BenchPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "throng-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    engine::PlayerPrefs::Open(path_);
    engine::PlayerPrefs::SetInt("KeySound", 1);
  }
  ~BenchPrefs() {
    engine::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchPrefs(const BenchPrefs&) = delete;
  BenchPrefs& operator=(const BenchPrefs&) = delete;

 private:
  std::filesystem::path path_;
};

// The game's tuning caps a crowd (crowd.largest); benchmarks measure crowds beyond it, so the
// program reads a copy of the content folder whose tuning lets a crowd hold `largest` members
// (removed at exit). Takes effect only before the tuning is first read; later calls do nothing.
inline void AllowCrowdsOf(int largest) {
  static const std::filesystem::path copy = [largest] {
    std::string pattern = (std::filesystem::temp_directory_path() / "throng-bench-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::path();
    const std::filesystem::path folder(pattern);
    std::filesystem::copy(engine::ContentDir(), folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path tuningFile = folder / "gameplay" / "tuning.json";
    nlohmann::json tuning = nlohmann::json::parse(std::ifstream(tuningFile), nullptr, false);
    if (tuning.is_discarded()) return std::filesystem::path();
    tuning["crowd"]["largest"] = largest;
    std::ofstream(tuningFile) << tuning.dump(2);
    setenv("THRONG_CONTENT_DIR", folder.c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(copy, ignored);
    });
    return folder;
  }();
}

struct BenchScene {
  // `withSound`: the game's sound manager exists, so sounds are looked up and started.
  explicit BenchScene(const nlohmann::json& overrides, bool withSound = false) {
    AllowCrowdsOf(20000);
    engine::Debug::SetStderrLevel(engine::LogLevel::Warning);
    RegisterAllLevelKinds();
    world.SetFixedStep(kStep);
    std::string error;
    const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
    LevelLoadResult loaded = ParseLevel(overrides.dump(), "bench.json", levelTemplate);
    if (!loaded.error.empty()) engine::Debug::LogError(loaded.error);
    level = loaded.level;
    if (withSound) CreateAudioMananger(GameSoundSetup());
    BuildLevelScene(world.activeScene(), *level);
    world.Step(kStep);  // the crowd starts with one member
    crowd = CrowedCtrl::Ins;
  }
  ~BenchScene() {
    Start();
    engine::Debug::SetStderrLevel(engine::LogLevel::Debug);
  }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

  void Grow(int members) { crowd->IncreCrowed(members - crowd->GetAmountmanCurr()); }
  // The level runs: the crowd advances along the track from the next frame on.
  static void Start() {
    GameMananger::isPauseGame = false;
    GameMananger::isOverGame = false;
  }

  BenchPrefs prefs;
  engine::World world;
  std::shared_ptr<const LevelDefinition> level;
  CrowedCtrl* crowd = nullptr;
};

}  // namespace bench
