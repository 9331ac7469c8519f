#include "platform/physics/Overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Square(float v) { return v * v; }

// Coordinates of a world point in the box's frame, relative to its centre.
glm::vec3 ToBoxFrame(const glm::vec3& point, const Box& box) {
  const glm::vec3 d = point - box.center;
  return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

// Squared distance from a point given in the box frame to the box.
float LocalPointBoxDistanceSquared(const glm::vec3& local, const glm::vec3& half) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float excess = std::abs(local[i]) - half[i];
    if (excess > 0.0f) sum += excess * excess;
  }
  return sum;
}

}  // namespace

glm::vec3 ClosestPointOnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared <= 0.0f) return a;
  const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
  return a + ab * t;
}

float PointBoxDistanceSquared(const glm::vec3& point, const Box& box) {
  return LocalPointBoxDistanceSquared(ToBoxFrame(point, box), box.halfExtents);
}

float SegmentSegmentDistanceSquared(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0,
                                    const glm::vec3& q1) {
  // Closest points of two segments: minimise over (s, t) in [0,1]^2, clamping one parameter and
  // recomputing the other when the unclamped solution leaves the square.
  const glm::vec3 d1 = p1 - p0;
  const glm::vec3 d2 = q1 - q0;
  const glm::vec3 r = p0 - q0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  constexpr float kTiny = 1e-12f;
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      s = denominator > kTiny * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
  return glm::dot(gap, gap);
}

float SegmentBoxDistanceSquared(const glm::vec3& p0, const glm::vec3& p1, const Box& box) {
  // In the box frame the squared distance f(t) of the point p + t d is a sum over axes of
  // (|x| - h)^2 where |x| > h, and 0 inside the slab. Between the parameters where the segment
  // crosses a slab face, every axis stays on one side, so f is one quadratic: minimise it there.
  const glm::vec3 p = ToBoxFrame(p0, box);
  const glm::vec3 d = ToBoxFrame(p1, box) - p;
  const glm::vec3& h = box.halfExtents;

  float cuts[8];
  int count = 0;
  cuts[count++] = 0.0f;
  cuts[count++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (float face : {-h[i], h[i]}) {
      const float t = (face - p[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[count++] = t;
    }
  }
  std::sort(cuts, cuts + count);

  float best = LocalPointBoxDistanceSquared(p, h);
  for (int k = 0; k + 1 < count; ++k) {
    const float lo = cuts[k];
    const float hi = cuts[k + 1];
    if (hi <= lo) continue;
    const float mid = 0.5f * (lo + hi);
    // Sum over the axes outside their slab in this piece of (p_i - face_i + t d_i)^2.
    float numerator = 0.0f;
    float denominator = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float x = p[i] + mid * d[i];
      if (x > h[i]) {
        numerator += (p[i] - h[i]) * d[i];
        denominator += d[i] * d[i];
      } else if (x < -h[i]) {
        numerator += (p[i] + h[i]) * d[i];
        denominator += d[i] * d[i];
      }
    }
    const float t = denominator > 0.0f ? std::clamp(-numerator / denominator, lo, hi) : lo;
    best = std::min(best, LocalPointBoxDistanceSquared(p + d * t, h));
  }
  return std::min(best, LocalPointBoxDistanceSquared(p + d, h));
}

bool Overlap(const Sphere& a, const Sphere& b) {
  const glm::vec3 gap = a.center - b.center;
  return glm::dot(gap, gap) <= Square(a.radius + b.radius);
}

bool Overlap(const Sphere& sphere, const Box& box) {
  return PointBoxDistanceSquared(sphere.center, box) <= Square(sphere.radius);
}

bool Overlap(const Sphere& sphere, const Capsule& capsule) {
  const glm::vec3 gap = sphere.center - ClosestPointOnSegment(sphere.center, capsule.p0, capsule.p1);
  return glm::dot(gap, gap) <= Square(sphere.radius + capsule.radius);
}

bool Overlap(const Box& a, const Box& b) {
  // Separating axes: the 3 face normals of each box and the 9 cross products of their edges.
  // Entries of |R| get a small bias so near-parallel edges (whose cross product is almost zero)
  // cannot report a false separation.
  constexpr float kParallelBias = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelBias;
    }
  const glm::vec3 offset = b.center - a.center;
  const glm::vec3 t(glm::dot(offset, a.axis[0]), glm::dot(offset, a.axis[1]), glm::dot(offset, a.axis[2]));
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(distance) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(distance) > ra + rb) return false;
    }
  }
  return true;
}

bool Overlap(const Box& box, const Capsule& capsule) {
  return SegmentBoxDistanceSquared(capsule.p0, capsule.p1, box) <= Square(capsule.radius);
}

bool Overlap(const Capsule& a, const Capsule& b) {
  return SegmentSegmentDistanceSquared(a.p0, a.p1, b.p0, b.p1) <= Square(a.radius + b.radius);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return ShapesOverlap(b, a);
  switch (a.kind) {
    case ShapeKind::Sphere:
      switch (b.kind) {
        case ShapeKind::Sphere: return Overlap(a.AsSphere(), b.AsSphere());
        case ShapeKind::Box: return Overlap(a.AsSphere(), b.AsBox());
        case ShapeKind::Capsule: return Overlap(a.AsSphere(), b.AsCapsule());
      }
      break;
    case ShapeKind::Box:
      if (b.kind == ShapeKind::Box) return Overlap(a.AsBox(), b.AsBox());
      return Overlap(a.AsBox(), b.AsCapsule());
    case ShapeKind::Capsule:
      return Overlap(a.AsCapsule(), b.AsCapsule());
  }
  return false;
}

}  // namespace engine
