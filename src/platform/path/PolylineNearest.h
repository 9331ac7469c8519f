#pragma once
// Nearest-point queries against a polyline, accelerated by a tree of bounding boxes over runs of
// consecutive pieces. Consecutive pieces of a path are also close in space, so the runs make
// tight boxes without any sorting, and the tree is a flat array (node k has children 2k, 2k+1).
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

class PolylineNearest {
 public:
  struct Hit {
    int piece = 0;            // index of the closest piece (vertices piece and piece + 1)
    float along = 0.0f;       // 0..1 position of the closest point on that piece
    float distanceSq = 0.0f;  // squared distance from the query to that point
  };

  // Builds the pieces (one per consecutive pair of `vertices`) and the boxes over them. O(n).
  void Build(std::span<const glm::vec3> vertices);

  // Closest point of the polyline to `point`. Branch-and-bound over the boxes: for a query
  // near a path of a few thousand pieces it tests a few dozen boxes and pieces. No allocation.
  // With fewer than two vertices the hit is piece 0 at 0.
  Hit Nearest(const glm::vec3& point) const;

  int PieceCount() const { return pieceCount_; }

 private:
  struct Box {
    glm::vec3 min;
    glm::vec3 max;
  };
  // One piece, laid out for the distance test: start, start-to-end vector, 1 / its squared
  // length (0 for a piece of no length).
  struct Piece {
    glm::vec3 start;
    glm::vec3 span;
    float inverseSpanSq;
  };

  static constexpr int kPiecesPerLeaf = 8;

  float BoxDistanceSq(const Box& box, const glm::vec3& point) const;
  void TestLeaf(int leaf, const glm::vec3& point, Hit& best) const;

  std::vector<Piece> pieces_;
  std::vector<Box> boxes_;  // heap order; index 0 unused, leaves start at firstLeaf_
  int firstLeaf_ = 1;
  int pieceCount_ = 0;
};

}  // namespace engine
