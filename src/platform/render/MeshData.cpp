/*
 * Finds the box around a mesh's vertices and joins two meshes into one index space.
 */
#include "platform/render/MeshData.h"

#include <glm/common.hpp>

namespace engine {

Bounds MeshData::ComputeBounds() const {
  if (vertices.empty()) return {};
  // Starting from a real vertex matters: from the default zeros, a mesh spanning x 2 to 5 would
  // report 0 to 5.
  Bounds bounds{vertices.front().position, vertices.front().position};
  for (const Vertex& v : vertices) {
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
  return bounds;
}

void MeshData::Append(const MeshData& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace engine
