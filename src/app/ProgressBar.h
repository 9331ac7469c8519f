#pragma once
// A one-line progress bar for a terminal, redrawn in place: "[#####     ] done/total  level L".
#include <cstdio>

namespace throng::app {

inline void DrawProgress(int done, int total, int level) {
  constexpr int kWidth = 30;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::printf("\r[%.*s%*s] %d/%d  level %d ", filled, "##############################", kWidth - filled, "", done,
              total, level);
  std::fflush(stdout);
}

}  // namespace throng::app
