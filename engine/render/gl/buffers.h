#pragma once

#include <cstddef>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

// A GL buffer object; moves, never copies, and deletes itself.
class Buffer {
 public:
  explicit Buffer(GLenum target);
  ~Buffer();
  Buffer(Buffer&& other) noexcept;
  Buffer& operator=(Buffer&&) = delete;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  void Bind() const { BindBuffer(target_, id_); }
  // Binds and replaces the contents; `usage` GL_STREAM_DRAW for what changes every frame.
  void Upload(const void* data, std::size_t bytes, GLenum usage = GL_STREAM_DRAW) const;

 private:
  GLenum target_;
  GLuint id_ = 0;
};

// A vertex array object; moves, never copies, and deletes itself.
class VertexArray {
 public:
  VertexArray();
  ~VertexArray();
  VertexArray(VertexArray&& other) noexcept;
  VertexArray& operator=(VertexArray&&) = delete;
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;

  void Bind() const { BindVertexArray(id_); }

 private:
  GLuint id_ = 0;
};

// Float attribute `index` of the bound vertex array, read from the bound GL_ARRAY_BUFFER; `perInstance` steps it
// once an instance instead of once a vertex.
void FloatAttribute(GLuint index, int components, std::size_t stride, std::size_t offset, bool perInstance = false);

}  // namespace engine::gl
