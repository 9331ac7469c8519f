#pragma once
// Shader bodies in the subset shared by GLSL 330 core and GLSL ES 300.
namespace engine::shaders {

// Lit or flat meshes, instanced: per-instance model matrix and colour.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Quads: screen sprites, glyphs, billboards and particles, instanced.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// The sky behind a world pass: a gradient from the horizon up, drawn where nothing else is.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::shaders
