#pragma once
// Meshes built in code. All are centred on the origin with +Y up unless said otherwise; round
// shapes run their axis along Y. Sizes are parameters, so one unit mesh scaled by the model
// matrix serves for most objects. Cost: proportional to the vertex count; build once at load.
#include <span>

#include "platform/render/MeshData.h"

namespace engine {

// Box of the given full size; 24 vertices (flat normals per face), 36 indices.
MeshData BuildBox(glm::vec3 size = glm::vec3(1.0f));

// UV sphere; `segments` around Y (>= 3), `rings` from pole to pole (>= 2).
// (rings + 1) * (segments + 1) vertices, 6 * segments * (rings - 1) indices.
MeshData BuildSphere(float radius = 0.5f, int segments = 24, int rings = 16);

// Closed cylinder along Y from -height/2 to +height/2.
// 4 * segments + 6 vertices, 12 * segments indices.
MeshData BuildCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);

// Capsule along Y: a cylinder of `length` between the centres of two hemispheres of `radius`
// (total height length + 2 * radius). `hemisphereRings` latitude steps per cap (>= 1).
// (2 * hemisphereRings + 2) * (segments + 1) vertices, 12 * segments * hemisphereRings indices.
MeshData BuildCapsule(float radius = 0.25f, float length = 0.5f, int segments = 16, int hemisphereRings = 6);

// Cone with its base at -height/2 and apex at +height/2.
// 3 * segments + 4 vertices, 6 * segments indices.
MeshData BuildCone(float radius = 0.5f, float height = 1.0f, int segments = 24);

// Flat disc in the XZ plane facing +Y. UV (0.5, 0.5) at the centre, the rim on the circle of
// radius 0.5 around it. segments + 2 vertices, 3 * segments indices.
MeshData BuildDisc(float radius = 0.5f, int segments = 32);

// Flat annulus (ground ring) in the XZ plane facing +Y; u runs around, v from inner (0) to
// outer (1). 2 * (segments + 1) vertices, 6 * segments indices. Needs 0 <= inner < outer.
MeshData BuildRing(float innerRadius = 0.8f, float outerRadius = 1.0f, int segments = 48);

// Flat strip facing `up` that follows `centre` points with the given full width (the track).
// u runs across: 0 on the edge at centre + cross(up, forward) * width/2, 1 on the other; v is
// the distance along the strip in world units, so a repeating texture keeps its scale.
// Consecutive duplicate points are skipped; fewer than two distinct points give an empty mesh.
// 2 * n vertices, 6 * (n - 1) indices for n distinct points.
MeshData BuildRibbon(std::span<const glm::vec3> centre, float width,
                     glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine
