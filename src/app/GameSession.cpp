#include "app/GameSession.h"

#include "app/SceneList.h"
#include "services/ServicesSetup.h"
#include "flow/GameMananger.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/SafeText.h"

namespace throng::app {

GameSession::GameSession(const Options& options, std::string& error, std::shared_ptr<const LevelDefinition> fixedLevel) {
  const auto dataDir = engine::ResolveDataDir(options.dataDir, &error);
  if (!dataDir) return;
  dataDir_ = *dataDir;
  // The level tools play many levels in a row: they need the folder to themselves.
  const bool levelTool = options.levelsCheck || options.levelsFrom.has_value();
  if (levelTool) {
    const engine::DataFolderClaim claim = engine::DataFolderLock::Claim(dataDir_);
    if (claim.outcome == engine::DataFolderClaim::Outcome::InUse) {
      error = "data folder " + engine::SafeText(dataDir_.string(), 160) + " is in use by " + claim.detail;
      dataDir_.clear();
      return;
    }
  }
  if (!engine::PlayerPrefs::Open(dataDir_) && levelTool) {
    error = "data folder " + engine::SafeText(dataDir_.string(), 160) + " cannot be written";
    engine::PlayerPrefs::Close();
    dataDir_.clear();
    return;
  }
  // The game's diagnostic lines, every level, from the first session of this run on; the
  // terminal shows just the chosen level. A log that cannot be written stops nothing.
  if (!engine::Debug::SetLogFile((dataDir_ / kLogFileName).string()))
    engine::Debug::LogWarning("cannot write the log file " + (dataDir_ / kLogFileName).string());
  if (options.level) engine::PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, *options.level);
  world_ = std::make_unique<engine::World>();
  world_->random().Seed(options.seed);
  // The level tools measure levels, each from its own fresh start: they skip the loading screens.
  const bool levelPictures = options.levelsChart || !options.previewLevel.empty();
  RegisterScenes(*world_, levelTool || levelPictures ? StartUp::Direct : StartUp::LoadingScreens, std::move(fixedLevel));
  // The level tools play levels back to back with nobody watching: no ads, plugin or servers.
  if (!levelTool && options.services.enabled) {
    ServicesOptions services = options.services;
    services.dataDir = dataDir_;
    InstallServices(services);
  }
  world_->scenes().LoadScene(0);
}

void GameSession::Quit() {
  if (quit_ || !world_) return;
  quit_ = true;
  world_->SendApplicationQuit();
  saved_ = engine::PlayerPrefs::Save();
}

GameSession::~GameSession() {
  Quit();
  world_.reset();
  if (!dataDir_.empty()) engine::PlayerPrefs::Close();
}

}  // namespace throng::app
