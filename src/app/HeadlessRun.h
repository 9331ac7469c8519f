#pragma once
#include "app/CommandLine.h"

namespace throng::app {

// Runs the game with no window at a fixed 60 Hz step and prints what happened.
// Stops after --frames or --seconds (10 game seconds when neither is given).
int RunHeadless(const Options& options);

}  // namespace throng::app
