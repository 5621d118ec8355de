/*
 * Draws one indexed ribbon mesh per call, uploading its vertices and indices anew each time. The
 * constructor records the layout in a vertex array, so a context with loaded functions must exist
 * by then, and Init must succeed before Draw.
 */
#include "engine/render/gl/ribbon_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

RibbonPass::RibbonPass() {
  vertexArray_.Bind();
  vertices_.Bind();
  FloatAttribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position));
  FloatAttribute(1, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, color));
  FloatAttribute(2, 1, sizeof(RibbonVertex), offsetof(RibbonVertex, edge));
  // Bound while the vertex array is, which records it as the index source for DrawElements.
  indices_.Bind();
  BindVertexArray(0);
}

bool RibbonPass::Init(std::string& error) {
  program_ = Program::Build("ribbon", shaders::kRibbonVertex, shaders::kRibbonFragment, error);
  viewProjection_ = program_ ? program_.Uniform("uViewProjection") : -1;
  return static_cast<bool>(program_);
}

void RibbonPass::Draw(const RibbonMesh& ribbons, const FrameView& view) {
  if (ribbons.indices.empty()) return;
  program_.Use();
  UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  // Must come before the uploads: uploading the indices binds them, and that would alter whichever
  // vertex array was bound.
  vertexArray_.Bind();
  vertices_.Upload(ribbons.vertices.data(), ribbons.vertices.size() * sizeof(RibbonVertex));
  indices_.Upload(ribbons.indices.data(), ribbons.indices.size() * sizeof(std::uint32_t));
  Enable(GL_DEPTH_TEST);
  // Overlapping translucent ribbons would otherwise cut holes in each other.
  DepthMask(GL_FALSE);
  DrawElements(GL_TRIANGLES, static_cast<GLsizei>(ribbons.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
  DepthMask(GL_TRUE);
  BindVertexArray(0);
}

}  // namespace engine::gl
