/*
 * Turns two shader bodies into a linked GL program and owns its handle, with 0 standing for no
 * program. Build prepares and compiles each body, links them, and swaps the result in only once
 * the link succeeds, so after a failed call the earlier program is still held. A successful Build
 * makes a new program, so locations fetched earlier with Uniform must be fetched again.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <utility>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating null and is 0 when there is no log. The string keeps at
  // least one character, and the loop below trims whatever padding is left.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns a shader the caller must delete, or 0 with the log in `error` and nothing left to free.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // Without this check a self-move would delete the program and then store its dead handle again.
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
  }
  return *this;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                          GlslDialect dialect, std::string& error) {
  const char* dialectName = dialect == GlslDialect::Core330 ? "GLSL 330" : "GLSL ES 300";
  std::string log;
  const GLuint vertex =
      Compile(GL_VERTEX_SHADER, PrepareShaderSource(vertexBody, ShaderStage::Vertex, dialect), log);
  if (!vertex) {
    error = std::string(name) + " vertex shader (" + dialectName + ") does not compile: " + log;
    return false;
  }
  const GLuint fragment =
      Compile(GL_FRAGMENT_SHADER, PrepareShaderSource(fragmentBody, ShaderStage::Fragment, dialect), log);
  if (!fragment) {
    glDeleteShader(vertex);
    error = std::string(name) + " fragment shader (" + dialectName + ") does not compile: " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only flagged for deletion here; they go when the program itself is
  // deleted, on the failure path too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program (" + dialectName + ") does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
