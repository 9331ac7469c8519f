#pragma once
// One shader source for desktop GL 3.3 core and OpenGL ES 3.0: the body is written in the
// common subset, and the version line (plus default precision on ES) is prepended at run time.
#include <string>
#include <string_view>

namespace engine {

enum class GlslDialect { Core330, Es300 };
enum class ShaderStage { Vertex, Fragment };

// The complete source for `dialect`. The body must not carry its own #version line; a "#line 1"
// keeps compiler messages pointing at the body's own line numbers. Cost: one string build.
std::string PrepareShaderSource(std::string_view body, ShaderStage stage, GlslDialect dialect);

}  // namespace engine
