#pragma once
#include "app/CommandLine.h"

namespace throng::app {

// Exit code of RunWindowed when no window can be opened (no display, no GL 3.3).
inline constexpr int kNoWindow = -1;

// Runs the game in a window until it is closed (or --frames/--seconds/--screenshot end it).
int RunWindowed(const Options& options);

}  // namespace throng::app
