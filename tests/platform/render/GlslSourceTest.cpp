/*
 * Feeds one small shader body through PrepareShaderSource for four dialect and stage pairs, and
 * checks the text put in front of it.
 */
#include <gtest/gtest.h>

#include "platform/render/GlslSource.h"

using namespace engine;

namespace {

struct DialectCase {
  GlslDialect dialect;
  ShaderStage stage;
  const char* header;
  bool precision;
};

TEST(GlslSource, VersionLineAndPrecisionFollowTheDialect) {
  const DialectCase cases[] = {
      {GlslDialect::Core330, ShaderStage::Vertex, "#version 330 core\n", false},
      {GlslDialect::Core330, ShaderStage::Fragment, "#version 330 core\n", false},
      {GlslDialect::Es300, ShaderStage::Vertex, "#version 300 es\n", false},
      {GlslDialect::Es300, ShaderStage::Fragment, "#version 300 es\n", true},
  };
  const std::string body = "void main() {}\n";
  for (const DialectCase& c : cases) {
    const std::string source = PrepareShaderSource(body, c.stage, c.dialect);
    EXPECT_EQ(source.rfind(c.header, 0), 0u) << source;
    // GLSL ES gives fragment shaders no default float precision, so the Es300 fragment row alone
    // expects the statement.
    EXPECT_EQ(source.find("precision highp float;") != std::string::npos, c.precision) << source;
    // The body follows a #line 1 so compiler messages use the body's line numbers.
    EXPECT_NE(source.find("#line 1\n" + body), std::string::npos) << source;
    // Equal first and last positions mean the version directive occurs once; a second one would
    // not compile.
    EXPECT_EQ(source.find("#version"), source.rfind("#version"));
  }
}

}  // namespace
