#pragma once
// Exact overlap tests between world-space shapes (the narrowphase). Shapes that only touch
// count as overlapping. Every test is a handful of arithmetic operations with no allocation;
// box-box is the separating-axis test over 15 axes.
#include "platform/physics/Shapes.h"

namespace engine {

bool Overlap(const Sphere& a, const Sphere& b);
bool Overlap(const Sphere& sphere, const Box& box);
bool Overlap(const Sphere& sphere, const Capsule& capsule);
bool Overlap(const Box& a, const Box& b);
bool Overlap(const Box& box, const Capsule& capsule);
bool Overlap(const Capsule& a, const Capsule& b);

// Any two shapes, in either order.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// --- Distances the tests are built on (squared, world units) ---------------------------------
glm::vec3 ClosestPointOnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b);
float PointBoxDistanceSquared(const glm::vec3& point, const Box& box);
float SegmentSegmentDistanceSquared(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0,
                                    const glm::vec3& q1);
// Exact: the distance along the segment is piecewise quadratic, minimised piece by piece.
float SegmentBoxDistanceSquared(const glm::vec3& p0, const glm::vec3& p1, const Box& box);

}  // namespace engine
