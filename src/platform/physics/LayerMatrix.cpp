/*
 * Stores each layer's collisions as one 32-bit row and writes every change to both rows, so the
 * order of two layers does not matter.
 */
#include "platform/physics/LayerMatrix.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMatrix::kLayerCount; }
}  // namespace

void LayerMatrix::Reset() {
  for (uint32_t& row : rows_) row = ~0u;
}

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::LogError("IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                    " must both be within 0..31");
    return;
  }
  if (ignore) {
    // Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  } else {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  }
}

bool LayerMatrix::Ignores(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return true;
  return !Collides(a, b);
}

}  // namespace engine
