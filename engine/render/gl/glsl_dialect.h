#pragma once

#include <string>
#include <string_view>

namespace engine::gl {

// The renderer's shaders are written once, for GLSL 3.30 core. An OpenGL ES 3.0 context (WebGL 2, phones) takes
// the same bodies under its own version line with default precisions.
enum class GlslDialect { Core330, Es300 };

// From the context's GL_VERSION text: OpenGL ES contexts say so at its start ("OpenGL ES 3.0 (WebGL 2.0)").
GlslDialect DialectOfVersion(std::string_view glVersion);

// `source` with its #version line swapped for the dialect's header; a source without one gets the header on top.
std::string ShaderForDialect(std::string_view source, GlslDialect dialect);

}  // namespace engine::gl
