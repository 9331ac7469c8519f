#pragma once
// A linked GL program built from one vertex and one fragment body (see GlslSource.h).
// Needs a current GL context.
#include <string>
#include <string_view>

#include "platform/render/GlslSource.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the compiler's log in `error` (prefixed by `name`).
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
             GlslDialect dialect, std::string& error);

  unsigned Handle() const { return program_; }
  // Uniform location, -1 when the program has no such active uniform. Cost: a driver call;
  // look locations up once after Build.
  int Uniform(const char* name) const;

 private:
  unsigned program_ = 0;
};

}  // namespace engine
