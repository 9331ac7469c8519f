#pragma once
// Plain data the renderer is driven with: handles, materials, per-instance data, pass settings
// and the per-frame counters. Nothing here needs GL, so game code can hold these headless.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Handles are 1-based; 0 means none.
using MeshId = std::uint32_t;
using MaterialId = std::uint32_t;
using TextureId = std::uint32_t;
using FontId = std::uint32_t;
using RenderTargetId = std::uint32_t;  // 0 = the window

// Meshes every renderer builds at start-up (unit sized, see MeshBuilders.h for shapes).
enum class BuiltinMesh : std::uint8_t {
  Box,       // 1 x 1 x 1
  Sphere,    // radius 0.5
  Cylinder,  // radius 0.5, height 1
  Capsule,   // radius 0.25, total height 1
  Cone,      // radius 0.5, height 1
  Disc,      // radius 0.5, facing +Y
  Ring,      // ground ring: inner radius 0.8, outer 1, facing +Y
  Count,
};

struct MaterialDesc {
  glm::vec4 colour{1.0f};    // multiplied with each instance's colour
  TextureId texture = 0;     // 0 = plain white
  bool lit = true;           // false: flat colour, no light
  bool transparent = false;  // blended, drawn after opaque meshes, no depth writes
  bool doubleSided = false;  // no back-face culling (flat shapes seen from below)
};

// One drawn copy of a mesh. The colour multiplies the material's colour.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
};

// One textured quad (sprites, glyphs, particles, billboards). rect = x, y, width, height with y
// growing downward: screen pixels for screen quads; world units on the camera plane around
// `anchor` for billboards. uv = u0, v0, u1, v1 with v0 at the quad's top.
// On screen `anchor` is (turn, fill, 0, filled): the quad turns by `turn` radians
// counter-clockwise about its centre, and when `filled` is 1 only the share `fill` (0..1) of a
// clockwise sweep from the quad's own 12 o'clock is drawn (a radial fill).
struct QuadInstance {
  glm::vec4 anchor{0.0f};  // billboards: xyz world position of the origin; screen: see above
  glm::vec4 rect{0.0f};
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 colour{1.0f};
};

enum class QuadStyle : std::uint8_t {
  Textured,  // texture rgba x colour
  Coverage,  // texture red channel is alpha (glyph atlases)
  SoftDot,   // round dot fading at the rim (particles); texture ignored
};

struct DirectionalLight {
  glm::vec3 direction{-0.3f, -1.0f, 0.4f};  // the way the light travels (need not be unit)
  glm::vec3 colour{0.85f};
  glm::vec3 ambient{0.35f};
};

// The backdrop and haze of a pass that shows a world: where nothing is drawn the sky shades
// from `horizon` (at eye level and below) to `zenith` (straight up), and meshes fade toward
// `horizon` between `fogStart` and `fogEnd` units from the camera, so far things melt into the
// sky. No fog when `fogEnd` is not beyond `fogStart`.
struct SkySettings {
  bool enabled = false;
  glm::vec3 horizon{0.85f, 0.92f, 0.98f};
  glm::vec3 zenith{0.35f, 0.60f, 0.92f};
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
};

struct PassSettings {
  RenderTargetId target = 0;
  glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
  bool clearColourBuffer = true;
  bool clearDepth = true;
  glm::mat4 view{1.0f};        // right- or left-handed; mirrored set-ups flip face culling
  glm::mat4 projection{1.0f};  // GL clip space (z in -1..1)
  DirectionalLight light;
  SkySettings sky;  // off: only the clear colour behind the meshes
};

// Work done since the frame began. All zero when no renderer exists (headless runs).
struct RenderCounters {
  int drawCalls = 0;
  int instances = 0;
  long long triangles = 0;
  int passes = 0;
};

}  // namespace engine
