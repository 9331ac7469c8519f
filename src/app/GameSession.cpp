#include "app/GameSession.h"

#include "app/SceneList.h"
#include "flow/GameMananger.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PlayerPrefs.h"

namespace throng::app {

GameSession::GameSession(const Options& options, std::string& error, std::shared_ptr<const LevelDefinition> fixedLevel) {
  const auto dataDir = engine::ResolveDataDir(options.dataDir, &error);
  if (!dataDir) return;
  dataDir_ = *dataDir;
  engine::PlayerPrefs::Open(dataDir_);
  if (options.level) engine::PlayerPrefs::SetInt(GameMananger::KEY_LEVEL, *options.level);
  world_ = std::make_unique<engine::World>();
  world_->random().Seed(options.seed);
  RegisterScenes(*world_, std::move(fixedLevel));
  world_->scenes().LoadScene(0);
}

void GameSession::Quit() {
  if (quit_ || !world_) return;
  quit_ = true;
  world_->SendApplicationQuit();
  engine::PlayerPrefs::Save();
}

GameSession::~GameSession() {
  Quit();
  world_.reset();
  if (!dataDir_.empty()) engine::PlayerPrefs::Close();
}

}  // namespace throng::app
