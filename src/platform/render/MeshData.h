#pragma once
// Mesh geometry on the CPU: the vertex layout every lit mesh uses, and its bounds.
// Triangles are indexed, counter-clockwise when seen from the side their normals face.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length
  glm::vec2 uv;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Centre() const { return (min + max) * 0.5f; }
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t TriangleCount() const { return indices.size() / 3; }
  bool Empty() const { return indices.empty(); }
  // Axis-aligned box around every vertex; all zero for an empty mesh. Cost: one pass.
  Bounds ComputeBounds() const;
  // Appends `other`, shifting its indices. Used to merge parts into one mesh.
  void Append(const MeshData& other);
};

}  // namespace engine
