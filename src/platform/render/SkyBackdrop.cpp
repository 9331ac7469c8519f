/*
 * Draws the sky gradient and feeds fog settings to other programs, both from the same
 * PassSettings. Fog takes the sky's horizon colour, so fully fogged surfaces match the sky at the
 * horizon. Build must succeed before Draw, and Find must run on a linked program before Set, which
 * writes to whichever program is in use.
 */
#include "platform/render/SkyBackdrop.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/render/Shaders.h"

namespace engine {

// The last column of the inverse is where the view's origin sits in the world: a view that
// translates by (0, 0, -5) gives (0, 0, 5).
glm::vec3 CameraPositionOf(const glm::mat4& view) { return glm::vec3(glm::inverse(view)[3]); }

void FogUniforms::Find(const ShaderProgram& program) {
  cameraPosition = program.Uniform("u_cameraPosition");
  colour = program.Uniform("u_fogColour");
  range = program.Uniform("u_fog");
}

void FogUniforms::Set(const PassSettings& pass) const {
  const SkySettings& sky = pass.sky;
  // Requiring end > start keeps the division below from hitting zero. Start 20 and end 120 give
  // (20, 0.01), so haze is 0.5 at distance 70; a factor of 0 means no haze at any distance.
  const bool fogs = sky.enabled && sky.fogEnd > sky.fogStart;
  const glm::vec2 fog(sky.fogStart, fogs ? 1.0f / (sky.fogEnd - sky.fogStart) : 0.0f);
  const glm::vec3 camera = CameraPositionOf(pass.view);
  glUniform3fv(cameraPosition, 1, glm::value_ptr(camera));
  glUniform3fv(colour, 1, glm::value_ptr(sky.horizon));
  glUniform2fv(range, 1, glm::value_ptr(fog));
}

SkyBackdrop::~SkyBackdrop() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyBackdrop::Build(GlslDialect dialect, std::string& error) {
  if (!program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, dialect, error)) return false;
  inverseViewProjection_ = program_.Uniform("u_inverseViewProjection");
  cameraPosition_ = program_.Uniform("u_cameraPosition");
  horizon_ = program_.Uniform("u_horizon");
  zenith_ = program_.Uniform("u_zenith");
  glGenVertexArrays(1, &vao_);  // the triangle's corners come from the vertex index alone
  return true;
}

int SkyBackdrop::Draw(const PassSettings& pass) {
  if (!pass.sky.enabled) return 0;
  const glm::mat4 inverse = glm::inverse(pass.projection * pass.view);
  const glm::vec3 camera = CameraPositionOf(pass.view);
  glUseProgram(program_.Handle());
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(cameraPosition_, 1, glm::value_ptr(camera));
  glUniform3fv(horizon_, 1, glm::value_ptr(pass.sky.horizon));
  glUniform3fv(zenith_, 1, glm::value_ptr(pass.sky.zenith));
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at exactly the far depth, so with a depth buffer cleared to 1 GL_LESS would
  // reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  return 1;
}

}  // namespace engine
