#pragma once
// The level number at the top of the screen while a level is loaded: a small rounded panel with
// "LEVEL N" on its own overlay canvas. It never catches the pointer, so drags reach the play area.
namespace throng::app {

void AddLevelBanner(int level);

}  // namespace throng::app
