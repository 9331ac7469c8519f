/*
 * Sets a bar each frame from the crowd's distance along its path, and rewrites two level numbers
 * only when the stored level changes.
 */
#include "screens/hud/LevelProgress.h"

#include <algorithm>
#include <string>

#include "crowd/CrowedCtrl.h"
#include "crowd/PathFollower.h"
#include "flow/GameMananger.h"
#include "platform/storage/PlayerPrefs.h"

float LevelProgress::TrackShare() {
  const CrowedCtrl* crowd = CrowedCtrl::Ins;
  const PathFollower* follower = crowd ? crowd->pathFollower.get() : nullptr;
  if (!follower || !follower->path) return 0.0f;
  const float length = follower->path->Length();
  // The clamp holds the share at 1 if the distance runs past the end; a path of zero length gives
  // 0 instead of a division by zero.
  return length > 0.0f ? std::clamp(follower->distanceTravelled / length, 0.0f, 1.0f) : 0.0f;
}

void LevelProgress::LateUpdate() {
  if (engine::UiImage* bar = fill.get()) bar->fillAmount = TrackShare();
  const int level = engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 1);
  if (level == shownLevel_) return;
  shownLevel_ = level;
  if (engine::Text* current = txtCurrent.get()) current->SetText(std::to_string(level));
  if (engine::Text* next = txtNext.get()) next->SetText(std::to_string(level + 1));
}
