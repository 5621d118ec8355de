/*
 * Draws a vertical gradient behind the scene, with both end colours worked out from one background
 * colour.
 */
#include "engine/render/gl/background_pass.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

bool BackgroundPass::Init(std::string& error) {
  program_ = Program::Build("background", shaders::kBackgroundVertex, shaders::kBackgroundFragment, error);
  if (!program_) return false;
  top_ = program_.Uniform("uTop");
  bottom_ = program_.Uniform("uBottom");
  return true;
}

void BackgroundPass::Draw(glm::vec4 background) {
  const glm::vec3 base(background);
  // Moves 45% of the way to white: a channel of 0.2 becomes 0.56.
  const glm::vec3 top = glm::mix(base, glm::vec3(1.0f), 0.45f);
  const glm::vec3 bottom =
      glm::clamp(base * glm::vec3(0.88f, 0.92f, 1.0f) + glm::vec3(0.02f, 0.02f, 0.04f), 0.0f, 1.0f);
  program_.Use();
  Uniform3f(top_, top.x, top.y, top.z);
  Uniform3f(bottom_, bottom.x, bottom.y, bottom.z);
  // With depth left untouched, the gradient cannot hide geometry drawn later; both states are put
  // back at the end.
  Disable(GL_DEPTH_TEST);
  DepthMask(GL_FALSE);
  vertexArray_.Bind();
  DrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls;
  BindVertexArray(0);
  DepthMask(GL_TRUE);
  Enable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
