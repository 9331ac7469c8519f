#pragma once
// Splits a frame's instanced draws into portions of about a set number of triangles. A
// software rasteriser (Mesa's llvmpipe) sorts every triangle it is handed into screen tiles
// before it draws any, and keeps what it sorted until that is drawn: a frame handed over whole
// costs memory in proportion to its triangles. Handed over in portions, each one waited for
// before the one after next goes out, it costs about two portions, whatever the crowd.
// Pure arithmetic: the renderer issues the draws and the hand-overs.
#include <cstdint>

namespace engine {

class DrawPortions {
 public:
  // Triangles per portion; 0 or less: no portions, every draw whole.
  void SetBudget(long long triangles);
  long long Budget() const { return budget_; }

  // How many of `count` instances of `trianglesEach` triangles the next draw takes: all of
  // them without a budget; otherwise enough to fill the open portion (rounded up to a whole
  // instance) and at least one, never more than `count`.
  std::uint32_t NextDraw(long long trianglesEach, std::uint32_t count) const;
  // Counts a draw of `triangles` into the open portion; true when that filled it, so the
  // caller hands the portion over and the next draw opens a new one. Always false without a
  // budget.
  bool Drawn(long long triangles);
  // Empties the open portion (the start of a frame: the last one went out with the picture).
  void Reset() { used_ = 0; }

 private:
  long long budget_ = 0;
  long long used_ = 0;
};

}  // namespace engine
