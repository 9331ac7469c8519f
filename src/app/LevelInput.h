#pragma once
// When scripted input can reach the level: its steering and its crowd exist. Input queued
// before then (while the boot scene and the level's loading run) would find nobody to press.
#include "crowd/CrowedCtrl.h"
#include "crowd/Player.h"

namespace throng::app {

inline bool LevelTakesInput() { return CrowedCtrl::Ins != nullptr && Player::Ins != nullptr; }

}  // namespace throng::app
