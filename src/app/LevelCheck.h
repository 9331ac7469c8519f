#pragma once
#include "app/CommandLine.h"

namespace throng::app {

// `throng levels check [FILE ...]`: validates each level file (every content/levels/Lv*.json when
// none is named) and lets the built-in player play each valid one headless to its end, in a
// scratch data folder unless --data-dir names one. One line per file. Exit code 1 when a file is
// invalid or a level is not won, else 0.
int RunLevelsCheck(const Options& options);

}  // namespace throng::app
