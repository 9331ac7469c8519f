/*
 * Builds each primitive mesh and checks it by geometry rather than against stored vertices. A
 * table of shapes drives three parameterised tests: counts and bounds, normals against winding,
 * and enclosed volume. Separate tests cover segment minimums, disc texture coordinates, ribbons
 * along a centre line, and the index shift when meshes are merged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/render/MeshBuilders.h"

using namespace engine;

namespace {

constexpr float kPi = glm::pi<float>();

// Signed volume enclosed by the triangles (divergence theorem); positive only when every face
// winds counter-clockwise seen from outside.
float SignedVolume(const MeshData& mesh) {
  double volume = 0.0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    // Each triangle forms a tetrahedron with the origin whose signed volume is dot(a, cross(b, c))
    // / 6. Parts outside the solid cancel, so the origin need not lie inside it.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(volume);
}

// One row of the table. The builder is stored as a function so that each test makes its own mesh,
// and a volume of 0 also selects the flat-shape checks.
struct ShapeCase {
  std::string name;
  std::function<MeshData()> build;
  std::size_t vertices;
  std::size_t indices;
  glm::vec3 boundsMin;
  glm::vec3 boundsMax;
  float volume;  // 0 for flat shapes
};

// Counts follow from the tessellation. The sphere has 17 rows of 25 vertices, the seam column
// being doubled for its texture coordinates; its two pole rows have one triangle per segment
// instead of two, giving 6 * 24 * 15 indices. The segment counts are multiples of four, so a rim
// starting on an axis reaches the exact bounds on both horizontal axes.
std::vector<ShapeCase> Shapes() {
  const float r = 0.25f, l = 0.5f;
  return {
      {"box",
       [] {
         return BuildBox({1, 2, 3});
       },
       24,
       36,
       {-0.5f, -1, -1.5f},
       {0.5f, 1, 1.5f},
       6.0f},
      {"sphere", [] { return BuildSphere(0.5f, 24, 16); }, 17 * 25, 6 * 24 * 15, glm::vec3(-0.5f),
       glm::vec3(0.5f), 4.0f / 3.0f * kPi * 0.125f},
      {"cylinder",
       [] { return BuildCylinder(0.5f, 2.0f, 24); },
       4 * 24 + 6,
       12 * 24,
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       kPi * 0.25f * 2.0f},
      {"capsule",
       [r, l] { return BuildCapsule(r, l, 16, 6); },
       14 * 17,
       12 * 16 * 6,
       {-r, -(l / 2 + r), -r},
       {r, l / 2 + r, r},
       kPi * r * r * l + 4.0f / 3.0f * kPi * r * r * r},
      {"cone",
       [] { return BuildCone(0.5f, 1.0f, 24); },
       3 * 24 + 4,
       6 * 24,
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f},
       kPi * 0.25f / 3.0f},
      {"disc", [] { return BuildDisc(2.0f, 32); }, 34, 96, {-2, 0, -2}, {2, 0, 2}, 0.0f},
      {"ring", [] { return BuildRing(0.8f, 1.0f, 48); }, 98, 288, {-1, 0, -1}, {1, 0, 1}, 0.0f},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the shape's name on failure
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, CountsBoundsAndIndicesInRange) {
  const ShapeCase& shape = GetParam();
  const MeshData mesh = shape.build();
  EXPECT_EQ(mesh.vertices.size(), shape.vertices);
  EXPECT_EQ(mesh.indices.size(), shape.indices);
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  const Bounds bounds = mesh.ComputeBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(bounds.min[axis], shape.boundsMin[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(bounds.max[axis], shape.boundsMax[axis], 1e-5f) << "axis " << axis;
  }
}

TEST_P(MeshShapes, NormalsAreUnitAndTrianglesFaceTheirNormals) {
  const MeshData mesh = GetParam().build();
  for (const Vertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product points to the side from which the triangle winds counter-clockwise, and
    // its length is twice the area. Zero length therefore reveals collapsed triangles, such as a
    // second one at a pole.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << i / 3;
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
        << "triangle " << i / 3 << " winds backwards";
  }
}

TEST_P(MeshShapes, ClosedShapesEncloseTheirVolumeAndFlatOnesFaceUp) {
  const ShapeCase& shape = GetParam();
  const MeshData mesh = shape.build();
  // With 24 segments a round cross-section keeps about 98.9% of the circle's area, and with 16
  // about 97.4%, so 5% leaves room for faceting but not for a missing cap.
  if (shape.volume > 0.0f) {
    // Faceted round shapes come out a few percent smaller than the exact solid.
    EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * 0.05f);
    const glm::vec3 centre = mesh.ComputeBounds().Centre();
    // These closed shapes are convex, so an outward normal never points back toward the centre;
    // the small negative limit absorbs rounding.
    for (const Vertex& v : mesh.vertices) ASSERT_GE(glm::dot(v.normal, v.position - centre), -1e-5f);
  } else {
    for (const Vertex& v : mesh.vertices) ASSERT_EQ(v.normal, glm::vec3(0, 1, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Builders, MeshShapes, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshBuilders, TooFewSegmentsAreRaisedToTheMinimum) {
  // The request for 1 and 1 becomes 2 rings and 3 segments: 3 rows of 4 vertices, 12 in all. The
  // disc likewise rises from 0 to 3 triangles, or 9 indices.
  EXPECT_EQ(BuildSphere(1.0f, 1, 1).vertices.size(), std::size_t{(2 + 1) * (3 + 1)});
  EXPECT_EQ(BuildDisc(1.0f, 0).indices.size(), 9u);
}

TEST(MeshBuilders, DiscUvPutsCentreInTheMiddleAndRimOnHalfRadius) {
  const MeshData disc = BuildDisc(3.0f, 16);
  EXPECT_EQ(disc.vertices[0].uv, glm::vec2(0.5f));
  // Starts at 1 because vertex 0 is the centre. The uv radius stays 0.5 although the disc's own
  // radius is 3.
  for (std::size_t i = 1; i < disc.vertices.size(); ++i)
    EXPECT_NEAR(glm::length(disc.vertices[i].uv - glm::vec2(0.5f)), 0.5f, 1e-5f);
}

TEST(Ribbon, StraightStripHasItsWidthAndDistanceAlongV) {
  // Three points give two vertices each, and two stretches of two triangles give 12 indices.
  // Vertex 2 starts the pair at z = 4 and vertex 5 ends the pair at z = 10, which is where their v
  // values come from.
  const std::vector<glm::vec3> centre = {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};
  const MeshData ribbon = BuildRibbon(centre, 2.0f);
  ASSERT_EQ(ribbon.vertices.size(), 6u);
  ASSERT_EQ(ribbon.indices.size(), 12u);
  const Bounds bounds = ribbon.ComputeBounds();
  EXPECT_EQ(bounds.min, glm::vec3(-1, 0, 0));
  EXPECT_EQ(bounds.max, glm::vec3(1, 0, 10));
  EXPECT_FLOAT_EQ(ribbon.vertices[2].uv.y, 4.0f);
  EXPECT_FLOAT_EQ(ribbon.vertices[5].uv.y, 10.0f);
  // u = 0 lies on the cross(up, forward) side, which is +X for a strip running along +Z.
  EXPECT_FLOAT_EQ(ribbon.vertices[0].position.x, 1.0f);
  EXPECT_FLOAT_EQ(ribbon.vertices[0].uv.x, 0.0f);
  for (std::size_t i = 0; i < ribbon.indices.size(); i += 3) {
    const glm::vec3 a = ribbon.vertices[ribbon.indices[i]].position;
    const glm::vec3 b = ribbon.vertices[ribbon.indices[i + 1]].position;
    const glm::vec3 c = ribbon.vertices[ribbon.indices[i + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "strip must face up";
  }
}

TEST(Ribbon, CurvedStripKeepsItsWidthAcrossEveryPoint) {
  std::vector<glm::vec3> centre;
  for (int i = 0; i <= 20; ++i) {
    // The points lie on a circle of radius 10, one unit of arc apart, so the direction changes at
    // every step.
    const float angle = 0.1f * static_cast<float>(i);
    centre.push_back({10.0f * std::sin(angle), 0.0f, 10.0f * (1.0f - std::cos(angle))});
  }
  const MeshData ribbon = BuildRibbon(centre, 3.0f);
  ASSERT_EQ(ribbon.vertices.size(), 42u);
  for (std::size_t i = 0; i < centre.size(); ++i) {
    // Vertices 2i and 2i + 1 are the two edges at centre point i. They must stay 3 apart with the
    // point midway between them.
    const glm::vec3 left = ribbon.vertices[2 * i].position, right = ribbon.vertices[2 * i + 1].position;
    EXPECT_NEAR(glm::distance(left, right), 3.0f, 1e-4f);
    EXPECT_NEAR(glm::distance((left + right) * 0.5f, centre[i]), 0.0f, 1e-4f);
    EXPECT_NEAR(ribbon.vertices[2 * i].normal.y, 1.0f, 1e-4f);
  }
}

TEST(Ribbon, DuplicatesAreSkippedAndTooFewPointsGiveNothing) {
  // Repeated neighbours have no direction between them. Dropping them leaves two points and so
  // four vertices; the list below shrinks to a single point, which has no direction at all.
  const std::vector<glm::vec3> repeated = {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}};
  EXPECT_EQ(BuildRibbon(repeated, 1.0f).vertices.size(), 4u);
  const std::vector<glm::vec3> single = {{1, 2, 3}, {1, 2, 3}};
  EXPECT_TRUE(BuildRibbon(single, 1.0f).Empty());
  EXPECT_TRUE(BuildRibbon({}, 1.0f).Empty());
}

TEST(Ribbon, StretchAlongUpStaysFinite) {
  // The middle stretch runs parallel to up, where cross(up, forward) is zero and normalising it
  // would give NaN.
  const std::vector<glm::vec3> climb = {{0, 0, 0}, {0, 0, 2}, {0, 3, 2}, {0, 3, 4}};
  const MeshData ribbon = BuildRibbon(climb, 1.0f);
  ASSERT_EQ(ribbon.vertices.size(), 8u);
  for (const Vertex& v : ribbon.vertices) {
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

TEST(MeshData, AppendShiftsIndicesOfTheAddedPart) {
  MeshData merged = BuildBox();
  merged.Append(BuildBox());
  ASSERT_EQ(merged.vertices.size(), 48u);
  ASSERT_EQ(merged.indices.size(), 72u);
  // Index 36 is the first index of the second box, whose vertices start after the 24 of the first.
  EXPECT_EQ(merged.indices[36], merged.indices[0] + 24);
  EXPECT_TRUE(MeshData{}.ComputeBounds().Size() == glm::vec3(0.0f));
}

}  // namespace
