#pragma once
// What every run of the game shares, windowed or headless: the data folder and saved
// preferences, the world with its build list, the seed, and the first scene.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "flow/levels/LevelFile.h"
#include "platform/scene/World.h"

namespace throng::app {

// The log of the latest run, in the data folder.
inline constexpr const char* kLogFileName = "throng.log";

class GameSession {
 public:
  // Opens the preferences and loads the boot scene; `error` is set (and the session unusable)
  // when the data folder cannot be used. `fixedLevel` set: every level scene is built from it.
  GameSession(const Options& options, std::string& error, std::shared_ptr<const LevelDefinition> fixedLevel = nullptr);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::World& world() { return *world_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Tells every component the app is quitting, then saves the preferences.
  void Quit();
  // After Quit: true when everything the session changed is in the data folder.
  bool saved() const { return saved_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
  bool quit_ = false;
  bool saved_ = false;
};

}  // namespace throng::app
