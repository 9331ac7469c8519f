#pragma once
// Which pairs of layers (0..31) may touch. Symmetric; every pair collides until told otherwise.
// One bit per pair, so the per-pair test is a shift and a mask.
#include <cstdint>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix() { Reset(); }

  // Every pair collides again.
  void Reset();
  // Sets whether layers a and b ignore each other (both orders). Layers outside 0..31 are refused
  // with an error line and change nothing.
  void SetIgnore(int a, int b, bool ignore);
  // True when a and b ignore each other; layers outside 0..31 read as ignored.
  bool Ignores(int a, int b) const;
  // Fast path for valid layers.
  bool Collides(int a, int b) const { return (rows_[a] >> b) & 1u; }
  // The layers that layer a collides with, one bit each.
  uint32_t Row(int a) const { return rows_[a]; }

 private:
  uint32_t rows_[kLayerCount];
};

}  // namespace engine
