/*
 * Uploads a whole batch of quad vertices once, then draws it run by run so that the sprite texture
 * can change in between. Sprites go to texture unit 0 and the font's distance field to unit 1,
 * while a mode in each vertex tells the shader which to use. Empty runs cost no draw call, and
 * runs are drawn in order, so later ones cover earlier ones.
 */
#include "engine/render/gl/quad_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/font_atlas.h"
#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

// One opaque white pixel, bound wherever a sprite or font is null, so that both samplers have a
// complete texture.
const unsigned char kWhite[4] = {255, 255, 255, 255};
// Outline width in atlas pixels: a little under a tenth of an em.
constexpr float kOutline = 0.085f * FontAtlas::kPixelsPerEm;

}  // namespace

// Needs a current context and loaded functions at construction. The vertex array remembers buffer
// and layout, so Draw only replaces the buffer's contents. The indices 0 to 3 match the locations
// in kQuadVertex.
QuadPass::QuadPass() : blank_(1, 1, GL_RGBA, kWhite) {
  vertexArray_.Bind();
  vertices_.Bind();
  FloatAttribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
  FloatAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
  FloatAttribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
  FloatAttribute(3, 1, sizeof(QuadVertex), offsetof(QuadVertex, mode));
  BindVertexArray(0);
}

bool QuadPass::Init(std::string& error) {
  program_ = Program::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment, error);
  if (!program_) return false;
  transform_ = program_.Uniform("uTransform");
  sprite_ = program_.Uniform("uSprite");
  font_ = program_.Uniform("uFont");
  onEdge_ = program_.Uniform("uOnEdge");
  perPixel_ = program_.Uniform("uPerPixel");
  outline_ = program_.Uniform("uOutline");
  return true;
}

void QuadPass::Draw(const QuadBatch& batch, std::span<const QuadRun> runs, const glm::mat4& transform,
                    const Texture* font) {
  if (batch.vertices.empty()) return;
  program_.Use();
  UniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
  Uniform1i(sprite_, 0);
  Uniform1i(font_, 1);
  Uniform1f(onEdge_, FontAtlas::kOnEdge / 255.0f);
  // Both font constants are in byte steps; sampling yields 0 to 1, hence the division by 255.
  Uniform1f(perPixel_, FontAtlas::kDistanceScale / 255.0f);
  Uniform1f(outline_, kOutline);
  (font ? *font : blank_).Bind(1);
  vertexArray_.Bind();
  vertices_.Upload(batch.vertices.data(), batch.vertices.size() * sizeof(QuadVertex));
  Disable(GL_DEPTH_TEST);
  for (const QuadRun& run : runs) {
    if (run.count == 0) continue;
    (run.sprite ? *run.sprite : blank_).Bind(0);
    DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls;
  }
  BindVertexArray(0);
  // Later passes get the depth test back on.
  Enable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
