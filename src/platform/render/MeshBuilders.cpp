/*
 * Computes vertices and triangle indices for the basic shapes and the ribbon. Round shapes are
 * laid out as rows or rims of `segments + 1` vertices, whose last column repeats the first
 * position so the texture can end at u = 1 instead of wrapping back. The builders push vertices
 * first and then join them by index, so the index arithmetic depends on the exact order of the
 * pushes. Where two surfaces meet at a hard edge, such as side and cap, each gets its own vertices
 * because the normals differ.
 */
#include "platform/render/MeshBuilders.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.vertices.push_back({position, normal, uv});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Unit direction in the XZ plane: angle 0 is +X and a quarter turn is +Z. Seen from above this
// runs clockwise, which is why faces pointing up list the later rim point first.
glm::vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// Triangles between two rows of `columns + 1` vertices, the upper row starting at `upper` and
// the lower at `lower`. Rows that shrink to a pole get one triangle per column instead of two.
void StitchRows(MeshData& mesh, std::uint32_t upper, std::uint32_t lower, int columns, bool upperIsPole,
                bool lowerIsPole) {
  for (int j = 0; j < columns; ++j) {
    const std::uint32_t a = upper + j, d = upper + j + 1;
    const std::uint32_t b = lower + j, c = lower + j + 1;
    // At a lower pole b and c share one position, so a-c-b would have no area; at an upper pole
    // the same holds for a and d in a-d-c.
    if (!lowerIsPole) AddTriangle(mesh, a, c, b);
    if (!upperIsPole) AddTriangle(mesh, a, d, c);
  }
}

// A round, flat cap of `segments` triangles around `centre`, facing +Y or -Y.
void AddCap(MeshData& mesh, glm::vec3 centre, float radius, int segments, bool facingUp) {
  const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
  // The cap never reuses rim vertices of a side wall, since those carry normals pointing outwards
  // and not along Y.
  const std::uint32_t middle = AddVertex(mesh, centre, normal, {0.5f, 0.5f});
  const std::uint32_t rim = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int j = 0; j <= segments; ++j) {
    const glm::vec3 direction = Around(kTwoPi * static_cast<float>(j) / static_cast<float>(segments));
    AddVertex(mesh, centre + direction * radius, normal,
              glm::vec2(0.5f) + 0.5f * glm::vec2(direction.x, direction.z));
  }
  for (int j = 0; j < segments; ++j) {
    if (facingUp)
      AddTriangle(mesh, middle, rim + j + 1, rim + j);
    else
      AddTriangle(mesh, middle, rim + j, rim + j + 1);
  }
}

}  // namespace

MeshData BuildBox(glm::vec3 size) {
  MeshData mesh;
  const glm::vec3 half = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // u x v = n, so corners in the order -u-v, +u-v, +u+v, -u+v run counter-clockwise from outside.
    const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, -n.y) : glm::vec3(0, 1, 0);
    // (v x n) x v gives n back because v is a unit vector at right angles to n. For n = +Y, v is
    // (0, 0, -1) and u becomes (1, 0, 0).
    const glm::vec3 u = glm::cross(v, n);
    // Each product keeps only the half extent along its own axis. For size (2, 4, 6) the +X face
    // has its centre at (1, 0, 0), dv = (0, 2, 0) and du = (0, 0, -3).
    const glm::vec3 centre = n * half;
    const glm::vec3 du = u * half, dv = v * half;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    AddVertex(mesh, centre - du - dv, n, {0, 0});
    AddVertex(mesh, centre + du - dv, n, {1, 0});
    AddVertex(mesh, centre + du + dv, n, {1, 1});
    AddVertex(mesh, centre - du + dv, n, {0, 1});
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
  }
  return mesh;
}

MeshData BuildSphere(float radius, int segments, int rings) {
  // Fewer than 3 segments enclose no volume, and the lower limits also keep the divisions below
  // away from zero.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData mesh;
  mesh.vertices.reserve(static_cast<std::size_t>((rings + 1) * (segments + 1)));
  for (int i = 0; i <= rings; ++i) {
    // phi runs from 0 at the top pole to pi at the bottom one, so row 0 is the upper pole and v
    // grows downwards here.
    const float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      const float theta = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      AddVertex(mesh, n * radius, n,
                {static_cast<float>(j) / static_cast<float>(segments),
                 static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  const auto row = [&](int i) { return static_cast<std::uint32_t>(i * (segments + 1)); };
  // The first and last strips touch a pole and get one triangle per column. With 2 rings that
  // leaves 3 * segments indices for each strip.
  for (int i = 0; i < rings; ++i) StitchRows(mesh, row(i), row(i + 1), segments, i == 0, i + 1 == rings);
  return mesh;
}

MeshData BuildCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  const float top = height * 0.5f;
  // The top row is pushed first, so it starts at vertex 0 and the bottom row at segments + 1, as
  // the StitchRows call expects.
  for (float y : {top, -top}) {
    for (int j = 0; j <= segments; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 direction = Around(kTwoPi * t);
      AddVertex(mesh, direction * radius + glm::vec3(0, y, 0), direction, {t, y > 0 ? 1.0f : 0.0f});
    }
  }
  StitchRows(mesh, 0, static_cast<std::uint32_t>(segments + 1), segments, false, false);
  AddCap(mesh, {0, top, 0}, radius, segments, true);
  AddCap(mesh, {0, -top, 0}, radius, segments, false);
  return mesh;
}

MeshData BuildCapsule(float radius, float length, int segments, int hemisphereRings) {
  segments = std::max(segments, 3);
  hemisphereRings = std::max(hemisphereRings, 1);
  // With 2 rings per hemisphere there are 6 rows at 0, 45, 90, 90, 135 and 180 degrees. The strip
  // between the two 90 degree rows is the straight wall, `length` high.
  const int rows = 2 * hemisphereRings + 2;
  const float totalHeight = length + 2.0f * radius;
  MeshData mesh;
  mesh.vertices.reserve(static_cast<std::size_t>(rows * (segments + 1)));
  for (int i = 0; i < rows; ++i) {
    const bool upperHalf = i <= hemisphereRings;
    const int step = upperHalf ? i : i - 1;  // the equator appears twice, once per half
    const float phi = glm::half_pi<float>() * static_cast<float>(step) / static_cast<float>(hemisphereRings);
    const float offset = upperHalf ? length * 0.5f : -length * 0.5f;
    for (int j = 0; j <= segments; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 n = std::sin(phi) * Around(kTwoPi * t) + glm::vec3(0, std::cos(phi), 0);
      const glm::vec3 position = n * radius + glm::vec3(0, offset, 0);
      // v follows the height and not the row number, so the texture is not squeezed at the caps.
      // With length 0.5 and radius 0.25 the upper equator lies at y = 0.25 and gets v = 0.75.
      AddVertex(mesh, position, n, {t, (position.y + totalHeight * 0.5f) / totalHeight});
    }
  }
  const auto row = [&](int i) { return static_cast<std::uint32_t>(i * (segments + 1)); };
  for (int i = 0; i + 1 < rows; ++i) StitchRows(mesh, row(i), row(i + 1), segments, i == 0, i + 2 == rows);
  return mesh;
}

MeshData BuildCone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData mesh;
  const float top = height * 0.5f;
  // The side's normal rises by radius for each height it goes outwards. Radius 0.5 and height 1
  // give slope 0.5, so at angle 0 the normal is about (0.89, 0.45, 0). The lower bound avoids
  // dividing by a zero height.
  const float slope = radius / std::max(height, 1e-6f);
  for (int j = 0; j <= segments; ++j) {  // rim of the side, with slanted normals
    const float t = static_cast<float>(j) / static_cast<float>(segments);
    const glm::vec3 direction = Around(kTwoPi * t);
    AddVertex(mesh, direction * radius + glm::vec3(0, -top, 0),
              glm::normalize(direction + glm::vec3(0, slope, 0)), {t, 0});
  }
  for (int j = 0; j <= segments; ++j) {  // one apex vertex per column, normal at the column's middle
    const float t = (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 direction = Around(kTwoPi * t);
    AddVertex(mesh, {0, top, 0}, glm::normalize(direction + glm::vec3(0, slope, 0)), {t, 1});
  }
  const auto apex = static_cast<std::uint32_t>(segments + 1);
  for (int j = 0; j < segments; ++j) AddTriangle(mesh, j, apex + j, j + 1);
  AddCap(mesh, {0, -top, 0}, radius, segments, false);
  return mesh;
}

MeshData BuildDisc(float radius, int segments) {
  MeshData mesh;
  AddCap(mesh, glm::vec3(0.0f), radius, std::max(segments, 3), true);
  return mesh;
}

MeshData BuildRing(float innerRadius, float outerRadius, int segments) {
  segments = std::max(segments, 3);
  innerRadius = std::max(innerRadius, 0.0f);
  // The inner radius is clamped first because the outer one is raised to it; an outer radius that
  // is too small gives a ring without area.
  outerRadius = std::max(outerRadius, innerRadius);
  MeshData mesh;
  const glm::vec3 up(0, 1, 0);
  for (int j = 0; j <= segments; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(segments);
    const glm::vec3 direction = Around(kTwoPi * t);
    // Inner and outer vertices alternate, so column j owns indices 2j and 2j + 1. For j = 1 the
    // quad below uses 2, 3, 5 and 4.
    AddVertex(mesh, direction * innerRadius, up, {t, 0});
    AddVertex(mesh, direction * outerRadius, up, {t, 1});
  }
  for (int j = 0; j < segments; ++j) {
    const std::uint32_t a = 2 * j, b = 2 * j + 1, c = 2 * j + 3,
                        d = 2 * j + 2;  // inner, outer, outer', inner'
    AddTriangle(mesh, a, c, b);
    AddTriangle(mesh, a, d, c);
  }
  return mesh;
}

MeshData BuildRibbon(std::span<const glm::vec3> centre, float width, glm::vec3 up) {
  std::vector<glm::vec3> points;
  points.reserve(centre.size());
  // The distance is taken to the last point kept, not the last one read, so a run of tiny steps
  // still adds a point once it has moved far enough.
  for (const glm::vec3& p : centre)
    if (points.empty() || glm::distance(points.back(), p) > 1e-5f) points.push_back(p);
  MeshData mesh;
  if (points.size() < 2) return mesh;
  up = glm::length(up) > 0.0f ? glm::normalize(up) : glm::vec3(0, 1, 0);
  const float half = width * 0.5f;
  float travelled = 0.0f;
  glm::vec3 previousSide(1, 0, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Inner points take the direction from their predecessor to their successor, which smooths the
    // corner; the two end points have one neighbour and use that segment alone.
    const glm::vec3& before = points[i == 0 ? 0 : i - 1];
    const glm::vec3& after = points[std::min(i + 1, points.size() - 1)];
    const glm::vec3 forward = glm::normalize(after - before);
    glm::vec3 side = glm::cross(forward, up);
    // A stretch running straight along `up` has no sideways direction: keep the last one.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : previousSide;
    previousSide = side;
    // Built from side and forward, the normal stays at right angles to the strip, so on a slope it
    // leans away from `up`.
    const glm::vec3 normal = glm::normalize(glm::cross(side, forward));
    if (i > 0) travelled += glm::distance(points[i - 1], points[i]);
    AddVertex(mesh, points[i] - side * half, normal, {0.0f, travelled});
    AddVertex(mesh, points[i] + side * half, normal, {1.0f, travelled});
  }
  for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
    const std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * i + 3, d = 2 * i + 2;
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
  }
  return mesh;
}

}  // namespace engine
