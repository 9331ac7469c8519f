#pragma once
// When input can reach the level: its steering and its crowd exist, the level manager has
// started (and asked for its level's scene), and no scene load is under way. Input queued
// before then (while the loading screens run) would find nobody to press, or press a level
// that is about to be replaced.
#include "crowd/CrowedCtrl.h"
#include "crowd/Player.h"
#include "flow/GameMananger.h"
#include "seams/Seams.h"

namespace throng::app {

inline bool LevelTakesInput() {
  return CrowedCtrl::Ins != nullptr && Player::Ins != nullptr && GameMananger::Ins != nullptr &&
         GameMananger::Ins->started() && !Seams::Get().loading->IsLoading();
}

}  // namespace throng::app
