#pragma once
// `throng levels preview LvN [--out FILE.png]`: a top-down map of one level: the track, every
// object at its place with its label (gate values, crowd sizes, boss health), the ground the
// traps swept while the built-in player ran the level shaded, and that player's path with the
// crowd's count along it. LvN names a level of content/levels ("Lv13" or "13") or a level file.
#include "app/CommandLine.h"

namespace throng::app::designer {

// Exit code 0 when the picture was written, 1 when the level cannot be read or played or the
// picture cannot be written.
int RunLevelPreview(const Options& options);

}  // namespace throng::app::designer
