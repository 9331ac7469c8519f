#include "platform/render/GlslSource.h"

namespace engine {

std::string PrepareShaderSource(std::string_view body, ShaderStage stage, GlslDialect dialect) {
  std::string source;
  source.reserve(body.size() + 96);
  if (dialect == GlslDialect::Core330) {
    source += "#version 330 core\n";
  } else {
    source += "#version 300 es\n";
    // Vertex shaders default to highp already; fragment shaders have no float default on ES.
    if (stage == ShaderStage::Fragment) source += "precision highp float;\nprecision highp int;\n";
  }
  source += "#line 1\n";
  source += body;
  return source;
}

}  // namespace engine
