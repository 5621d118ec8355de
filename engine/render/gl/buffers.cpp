/*
 * Creates one GL name per object and deletes it with the object, so the GL functions must be
 * loaded and a context current at both moments.
 */
#include "engine/render/gl/buffers.h"

#include <utility>

namespace engine::gl {

Buffer::Buffer(GLenum target) : target_(target) { GenBuffers(1, &id_); }

Buffer::~Buffer() {
  if (id_) DeleteBuffers(1, &id_);
}

// Leaves the source with name 0, which its destructor skips, so the name is deleted once.
Buffer::Buffer(Buffer&& other) noexcept : target_(other.target_), id_(std::exchange(other.id_, 0)) {}

void Buffer::Upload(const void* data, std::size_t bytes, GLenum usage) const {
  Bind();
  BufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
}

VertexArray::VertexArray() { GenVertexArrays(1, &id_); }

VertexArray::~VertexArray() {
  if (id_) DeleteVertexArrays(1, &id_);
}

VertexArray::VertexArray(VertexArray&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

void FloatAttribute(GLuint index, int components, std::size_t stride, std::size_t offset, bool perInstance) {
  EnableVertexAttribArray(index);
  VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                      reinterpret_cast<const void*>(offset));
  // A divisor of 0 advances the attribute per vertex, 1 per instance.
  VertexAttribDivisor(index, perInstance ? 1u : 0u);
}

}  // namespace engine::gl
