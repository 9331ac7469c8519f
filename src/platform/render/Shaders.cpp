/*
 * Holds the GLSL text of three vertex and fragment pairs: meshes, quads and the sky. Each pair is
 * joined by name, so an `out` of the vertex body must keep the name and type of the fragment
 * body's `in`. Mesh and quad attributes have fixed locations that the vertex setup must match,
 * while the sky takes no attributes at all.
 */
#include "platform/render/Shaders.h"

namespace engine::shaders {

// The model matrix arrives as four columns in locations 3 to 6. For a scale of (2, 1, 1) the
// cofactor matrix is diag(1, 2, 2), twice the inverse transpose. A mirroring scale of (-1, 1, 1)
// gives diag(1, -1, -1), which the handedness factor turns back to diag(-1, 1, 1). The normal
// leaves here without unit length.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_colour;

uniform mat4 u_viewProjection;

out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out vec3 v_world;

void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec3 x = model[0].xyz;
  vec3 y = model[1].xyz;
  vec3 z = model[2].xyz;
  // The cofactor matrix is the inverse transpose up to a positive or negative scale, so it
  // keeps normals right under non-uniform scale without a per-vertex inverse.
  mat3 cofactor = mat3(cross(y, z), cross(z, x), cross(x, y));
  float handedness = dot(x, cross(y, z)) < 0.0 ? -1.0 : 1.0;
  v_normal = cofactor * a_normal * handedness;
  v_uv = a_uv;
  v_colour = a_colour;
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  gl_Position = u_viewProjection * world;
}
)";

// The light direction is the way the light travels, hence the minus, and it must have unit length
// because it is not normalized here. Back faces flip their normal, so both sides are lit. With the
// radial fade on, alpha is untouched within 0.2 of the UV centre and reaches 0 at 0.5. Fog changes
// colour but not alpha.
const char* const kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in vec3 v_world;

uniform vec4 u_materialColour;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
uniform float u_lit;
uniform float u_radialFade;
uniform vec3 u_cameraPosition;
uniform vec3 u_fogColour;
uniform vec2 u_fog;  // start distance, 1 / (end - start); 0 for no fog

layout(location = 0) out vec4 o_colour;

void main() {
  vec4 base = u_materialColour * v_colour * texture(u_texture, v_uv);
  vec3 normal = normalize(v_normal);
  if (!gl_FrontFacing) normal = -normal;
  float diffuse = max(dot(normal, -u_lightDirection), 0.0);
  vec3 shaded = base.rgb * (u_ambient + u_lightColour * diffuse);
  float alpha = base.a;
  if (u_radialFade > 0.5) alpha *= 1.0 - smoothstep(0.2, 0.5, length(v_uv - vec2(0.5)));
  float haze = clamp((length(v_world - u_cameraPosition) - u_fog.x) * u_fog.y, 0.0, 1.0);
  o_colour = vec4(mix(mix(base.rgb, shaded, u_lit), u_fogColour, haze), alpha);
}
)";

// a_anchor has two meanings. For billboards xyz is a world position and a_rect an offset and size
// along the camera's axes; for screen quads x is an angle in radians, y a fill fraction, and w
// above 0.5 turns the fill on. A quarter turn takes d = (10, 0) to (0, -10), which is up in y-down
// pixels. A v_fill of -1 means no fill cut.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_anchor;
layout(location = 2) in vec4 a_rect;
layout(location = 3) in vec4 a_uvRect;
layout(location = 4) in vec4 a_colour;

uniform mat4 u_projection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform float u_billboard;
uniform vec3 u_cameraPosition;
uniform vec2 u_fog;  // as the mesh program's; billboards fade with what they label

out vec2 v_uv;
out vec2 v_local;
out vec4 v_colour;
out float v_fill;
out float v_haze;

void main() {
  vec2 p = a_rect.xy + a_corner * a_rect.zw;
  v_fill = -1.0;
  if (u_billboard < 0.5) {
    // Screen quads turn counter-clockwise on screen, which is clockwise in these y-down pixels.
    vec2 half_size = 0.5 * a_rect.zw;
    vec2 d = a_corner * a_rect.zw - half_size;
    float c = cos(a_anchor.x);
    float s = sin(a_anchor.x);
    p = a_rect.xy + half_size + vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    if (a_anchor.w > 0.5) v_fill = clamp(a_anchor.y, 0.0, 1.0);
  }
  // Quad rects grow downward in both spaces, hence the minus on the camera's up vector.
  vec3 onScreen = vec3(p, 0.0);
  vec3 inWorld = a_anchor.xyz + u_cameraRight * p.x - u_cameraUp * p.y;
  gl_Position = u_projection * vec4(mix(onScreen, inWorld, u_billboard), 1.0);
  v_haze = u_billboard * clamp((length(inWorld - u_cameraPosition) - u_fog.x) * u_fog.y, 0.0, 1.0);
  v_uv = mix(a_uvRect.xy, a_uvRect.zw, a_corner);
  v_local = a_corner;
  v_colour = a_colour;
}
)";

// A fill of 0.25 keeps the wedge from 12 to 3 o'clock: local (0.75, 0.25) lies at 45 degrees and
// stays, while (0.25, 0.25) comes out at -45, wraps to 315 and is discarded. Style 0 multiplies by
// the whole texel, 1 uses its red channel as coverage, and other values draw a soft disc without
// the texture. Fully transparent pixels are discarded, so they write no depth.
const char* const kQuadFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec4 v_colour;
in float v_fill;
in float v_haze;

uniform sampler2D u_texture;
uniform int u_style;
uniform vec3 u_fogColour;

layout(location = 0) out vec4 o_colour;

void main() {
  if (v_fill >= 0.0) {
    // Angle clockwise from the quad's 12 o'clock (its local y grows downward).
    vec2 d = v_local - vec2(0.5);
    float angle = atan(d.x, -d.y);
    if (angle < 0.0) angle += 6.28318531;
    if (angle > v_fill * 6.28318531) discard;
  }
  vec4 colour = v_colour;
  if (u_style == 0) {
    colour *= texture(u_texture, v_uv);
  } else if (u_style == 1) {
    colour.a *= texture(u_texture, v_uv).r;
  } else {
    colour.a *= 1.0 - smoothstep(0.25, 0.5, length(v_local - vec2(0.5)));
  }
  if (colour.a <= 0.0) discard;
  o_colour = vec4(mix(colour.rgb, u_fogColour, v_haze), colour.a);
}
)";

// One triangle over the whole target at the far plane; each pixel gets the direction of its
// view ray, which picks the sky's colour by how far above the horizon it points.
const char* const kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;

out vec3 v_direction;

void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
  v_direction = far.xyz / far.w - u_cameraPosition;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The interpolated direction is not unit length, so it is normalized first. A y of 0.25 already
// gives a half-and-half mix, and directions below the horizon keep the horizon colour.
const char* const kSkyFragment = R"(
in vec3 v_direction;

uniform vec3 u_horizon;
uniform vec3 u_zenith;

layout(location = 0) out vec4 o_colour;

void main() {
  // The square root spreads the change over the low sky a camera near the ground sees most.
  float up = sqrt(max(normalize(v_direction).y, 0.0));
  o_colour = vec4(mix(u_horizon, u_zenith, up), 1.0);
}
)";

}  // namespace engine::shaders
