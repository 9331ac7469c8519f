#include "platform/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
  // Row r of the matrix is (m[0][r], m[1][r], m[2][r], m[3][r]); a point is inside when
  // -w <= x, y, z <= w, i.e. row3 +- row0, row3 +- row1, row3 +- row2 are all >= 0.
  const auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const glm::vec4 w = row(3);
  planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (glm::vec4& plane : planes_) {
    const float length = glm::length(glm::vec3(plane));
    plane = length > 0.0f ? plane / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);  // a degenerate plane culls nothing
  }
}

}  // namespace engine
