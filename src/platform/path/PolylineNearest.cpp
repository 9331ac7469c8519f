/*
 * Finds the closest piece of a polyline without testing them all. Build stores the pieces in
 * order, eight to a leaf, and fits boxes around them from the leaves up to the root at node 1.
 * Nearest then walks down from the root, using the distance to a box as a lower bound for
 * everything inside it, and TestLeaf tightens the best hit that later boxes must beat. Build has
 * to run again whenever the vertices change, since the pieces are copies.
 */
#include "platform/path/PolylineNearest.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

void PolylineNearest::Build(std::span<const glm::vec3> vertices) {
  pieceCount_ = std::max(static_cast<int>(vertices.size()) - 1, 0);
  pieces_.resize(static_cast<size_t>(pieceCount_));
  // Rounded up, and at least one leaf so that the root exists even without pieces. 20 pieces need
  // 3 leaves, which makes firstLeaf_ 4 and the array 8 boxes long.
  const int leaves = std::max((pieceCount_ + kPiecesPerLeaf - 1) / kPiecesPerLeaf, 1);
  firstLeaf_ = 1;
  while (firstLeaf_ < leaves) firstLeaf_ *= 2;

  // Empty boxes (min +inf, max -inf) lie infinitely far from every point, so padding leaves and
  // subtrees with no pieces are never entered.
  boxes_.assign(static_cast<size_t>(2 * firstLeaf_), Box{glm::vec3(kInfinity), glm::vec3(-kInfinity)});
  for (int piece = 0; piece < pieceCount_; ++piece) {
    const glm::vec3& a = vertices[static_cast<size_t>(piece)];
    const glm::vec3& b = vertices[static_cast<size_t>(piece + 1)];
    const float spanSq = glm::dot(b - a, b - a);
    // An inverse of 0 makes `along` 0 for a piece of no length, so its start is tested.
    pieces_[static_cast<size_t>(piece)] = {a, b - a, spanSq > 0.0f ? 1.0f / spanSq : 0.0f};
    Box& leaf = boxes_[static_cast<size_t>(firstLeaf_ + piece / kPiecesPerLeaf)];
    leaf.min = glm::min(leaf.min, glm::min(a, b));
    leaf.max = glm::max(leaf.max, glm::max(a, b));
  }
  // Runs backwards because a parent's box needs both children finished.
  for (int node = firstLeaf_ - 1; node >= 1; --node) {
    const Box& left = boxes_[static_cast<size_t>(2 * node)];
    const Box& right = boxes_[static_cast<size_t>(2 * node + 1)];
    boxes_[static_cast<size_t>(node)] = {glm::min(left.min, right.min), glm::max(left.max, right.max)};
  }
}

float PolylineNearest::BoxDistanceSq(const Box& box, const glm::vec3& point) const {
  // On each axis at most one difference is positive for a filled box, and a point inside gets 0 on
  // all three.
  const glm::vec3 outside = glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

void PolylineNearest::TestLeaf(int leaf, const glm::vec3& point, Hit& best) const {
  const int first = (leaf - firstLeaf_) * kPiecesPerLeaf;
  // The last leaf in use may be only partly filled.
  const int last = std::min(first + kPiecesPerLeaf, pieceCount_);
  for (int piece = first; piece < last; ++piece) {
    const Piece& p = pieces_[static_cast<size_t>(piece)];
    const float along = std::clamp(glm::dot(point - p.start, p.span) * p.inverseSpanSq, 0.0f, 1.0f);
    const glm::vec3 offset = point - (p.start + p.span * along);
    const float distanceSq = glm::dot(offset, offset);
    if (distanceSq < best.distanceSq) best = {piece, along, distanceSq};
  }
}

PolylineNearest::Hit PolylineNearest::Nearest(const glm::vec3& point) const {
  Hit best{0, 0.0f, kInfinity};
  if (pieceCount_ == 0) return {0, 0.0f, 0.0f};

  // Depth-first, nearer child first; a node is skipped once its box is no closer than the best
  // piece so far. The tree is at most 32 levels deep, so the stack never holds more than 64.
  struct Pending {
    int node;
    float distanceSq;
  };
  Pending stack[64];
  int top = 0;
  stack[top++] = {1, BoxDistanceSq(boxes_[1], point)};
  while (top > 0) {
    const Pending pending = stack[--top];
    // The best hit may have improved since this node was pushed, so its distance is compared
    // again.
    if (pending.distanceSq >= best.distanceSq) continue;
    if (pending.node >= firstLeaf_) {
      TestLeaf(pending.node, point, best);
      continue;
    }
    const int left = 2 * pending.node;
    const int right = left + 1;
    const float leftSq = BoxDistanceSq(boxes_[static_cast<size_t>(left)], point);
    const float rightSq = BoxDistanceSq(boxes_[static_cast<size_t>(right)], point);
    const bool leftFirst = leftSq <= rightSq;
    const Pending nearer = leftFirst ? Pending{left, leftSq} : Pending{right, rightSq};
    const Pending farther = leftFirst ? Pending{right, rightSq} : Pending{left, leftSq};
    // The farther child goes on first, so the nearer one is popped next and can shrink the best
    // distance before the farther one is looked at.
    if (farther.distanceSq < best.distanceSq) stack[top++] = farther;
    if (nearer.distanceSq < best.distanceSq) stack[top++] = nearer;
  }
  if (best.distanceSq == kInfinity) best = {0, 0.0f, kInfinity};
  return best;
}

}  // namespace engine
