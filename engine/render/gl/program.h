#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

// A linked shader program; moves, never copies, and deletes itself.
class Program {
 public:
  Program() = default;
  // Compiles and links; an empty program, with `error` naming the program and the driver's complaint, on failure.
  static Program Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
  ~Program();
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  explicit operator bool() const { return id_ != 0; }
  void Use() const { UseProgram(id_); }
  // -1 for a uniform the program does not use (setting it is then a no-op).
  GLint Uniform(const char* name) const { return GetUniformLocation(id_, name); }

 private:
  explicit Program(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace engine::gl
