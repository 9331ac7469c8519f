#pragma once
#include "app/CommandLine.h"

namespace throng::app {

// `throng levels check [FILE ...]`: validates each level file (every content/levels/Lv*.json when
// none is named), lets the built-in player play each valid one headless to its end and lets a
// crowd that nobody steers run it too, in a scratch data folder unless --data-dir names one. One
// line per file (see LevelVerdict). Exit code 1 when a file is invalid or a level fails its
// verdict, else 0.
int RunLevelsCheck(const Options& options);

}  // namespace throng::app
