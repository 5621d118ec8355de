/*
 * Builds a GL program from two shader sources and owns its name. Build compiles the vertex stage,
 * then the fragment stage, and links them; a failure at any step releases what was created and
 * returns an empty Program with the error text filled in. Compile first adapts each source to the
 * current context's GLSL dialect, so a context must be current.
 */
#include "engine/render/gl/program.h"

#include <utility>
#include <vector>

#include "engine/render/gl/glsl_dialect.h"

namespace engine::gl {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero. At least one zero byte is kept, so an empty log
  // still reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  const std::string text = ShaderForDialect(source, DialectOfVersion(version ? version : ""));
  const char* sources[] = {text.c_str()};
  const GLuint shader = CreateShader(stage);
  ShaderSource(shader, 1, sources, nullptr);
  CompileShader(shader);
  GLint ok = GL_FALSE;
  GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
    DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program Program::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  // The fragment stage is skipped after a vertex failure, so error keeps the first complaint.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (!vertex || !fragment) {
    if (vertex) DeleteShader(vertex);
    // Reads, for example, "program 'mesh', vertex shader: " followed by the driver's log.
    error = std::string("program '") + name + "', " + error;
    return Program();
  }
  const GLuint id = CreateProgram();
  AttachShader(id, vertex);
  AttachShader(id, fragment);
  LinkProgram(id);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes.
  DeleteShader(vertex);
  DeleteShader(fragment);
  GLint ok = GL_FALSE;
  GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    GetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    GetProgramInfoLog(id, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = std::string("program '") + name + "' does not link: " + text.data();
    DeleteProgram(id);
    return Program();
  }
  return Program(id);
}

Program::~Program() {
  if (id_) DeleteProgram(id_);
}

Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

// The old program is deleted before the new name is taken; the self-check stops a program from
// deleting itself.
Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    if (id_) DeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace engine::gl
