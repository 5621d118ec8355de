/*
 * Checks how the shader dialect is chosen from the context's version text, and how a shader's
 * header is rewritten for that dialect while its body stays as it was.
 */
#include "engine/render/gl/glsl_dialect.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

TEST(GlslDialect, EsContextsAreToldByTheirVersionText) {
  EXPECT_EQ(DialectOfVersion("OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))"), GlslDialect::Es300);
  EXPECT_EQ(DialectOfVersion("OpenGL ES 3.2 Mesa 22.3.6"), GlslDialect::Es300);
  // A desktop text begins with the number itself, and 4.5 still maps to the 330 dialect.
  EXPECT_EQ(DialectOfVersion("4.5 (Core Profile) Mesa 22.3.6"), GlslDialect::Core330);
  // With no text to go by, the desktop dialect is the fallback.
  EXPECT_EQ(DialectOfVersion(""), GlslDialect::Core330);
}

TEST(GlslDialect, SwapsTheVersionLineAndKeepsTheBody) {
  const char* source = "#version 330 core\nin vec2 uv;\nout vec4 color;\nvoid main() { color = vec4(uv, 0.0, 1.0); }\n";
  EXPECT_EQ(ShaderForDialect(source, GlslDialect::Core330), source);
  EXPECT_EQ(ShaderForDialect(source, GlslDialect::Es300),
            "#version 300 es\nprecision highp float;\nprecision highp int;\n"
            "in vec2 uv;\nout vec4 color;\nvoid main() { color = vec4(uv, 0.0, 1.0); }\n");
  // Without a version line the header goes on top; a lone version line leaves only the header.
  EXPECT_EQ(ShaderForDialect("void main() {}\n", GlslDialect::Es300),
            "#version 300 es\nprecision highp float;\nprecision highp int;\nvoid main() {}\n");
  // The result gains a line end that the source lacked.
  EXPECT_EQ(ShaderForDialect("#version 330 core", GlslDialect::Core330), "#version 330 core\n");
}

}  // namespace
}  // namespace engine::gl
