#pragma once
// The sky behind a world pass and the fog that fades meshes into it (see SkySettings). The
// sky is one draw of one triangle at the far plane, made after the opaque meshes so that only
// the pixels they left empty are shaded. Needs the renderer's GL context.
#include <string>

#include "platform/render/GlslSource.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

// Where a program that fogs (the mesh program) takes the fog's numbers.
struct FogUniforms {
  int cameraPosition = -1, colour = -1, range = -1;
  void Find(const ShaderProgram& program);
  // Sets them on the program in use: the pass's fog, or none.
  void Set(const PassSettings& pass) const;
};

class SkyBackdrop {
 public:
  SkyBackdrop() = default;
  ~SkyBackdrop();
  SkyBackdrop(const SkyBackdrop&) = delete;
  SkyBackdrop& operator=(const SkyBackdrop&) = delete;

  bool Build(GlslDialect dialect, std::string& error);
  // Draws the sky of `pass` where the depth buffer is still clear; nothing when the pass has no
  // sky. Leaves blending off, depth writes off and no vertex array bound. Returns the draw
  // calls made (0 or 1).
  int Draw(const PassSettings& pass);

 private:
  ShaderProgram program_;
  unsigned vao_ = 0;
  int inverseViewProjection_ = -1, cameraPosition_ = -1, horizon_ = -1, zenith_ = -1;
};

// The camera's position in the world, from a view matrix.
glm::vec3 CameraPositionOf(const glm::mat4& view);

}  // namespace engine
