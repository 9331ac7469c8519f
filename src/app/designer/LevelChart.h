#pragma once
// `throng levels chart [--out FILE.png]`: plays every level of content/levels with the built-in
// player (headless, in a scratch data folder unless --data-dir names one), prints one line of
// figures per level and draws them as one picture: the margin at the final boss (members brought
// against its health), members and health, the length in game seconds, and the objects by kind.
#include "app/CommandLine.h"

namespace throng::app::designer {

// Exit code 0 when the picture was written, 1 when a level could not be read or played or the
// picture could not be written.
int RunLevelsChart(const Options& options);

}  // namespace throng::app::designer
