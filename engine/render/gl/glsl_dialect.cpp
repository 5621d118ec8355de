#include "engine/render/gl/glsl_dialect.h"

namespace engine::gl {

GlslDialect DialectOfVersion(std::string_view glVersion) {
  return glVersion.substr(0, 9) == "OpenGL ES" ? GlslDialect::Es300 : GlslDialect::Core330;
}

std::string ShaderForDialect(std::string_view source, GlslDialect dialect) {
  // ES has no default float precision in fragment shaders; highp is what the desktop computes in.
  const std::string_view header = dialect == GlslDialect::Es300
                                      ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                      : "#version 330 core\n";
  std::string_view body = source;
  if (body.substr(0, 8) == "#version") {
    const std::size_t end = body.find('\n');
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
  }
  std::string result(header);
  result += body;
  return result;
}

}  // namespace engine::gl
