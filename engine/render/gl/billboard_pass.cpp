/*
 * Draws balls and particles as camera-facing quads, one instanced call per list. The constructor
 * ties a shared four-corner buffer and the two instance buffers to two vertex arrays; Init then
 * builds the programs and looks up their uniforms, and must succeed before the first draw.
 * DrawBalls and DrawParticles set uniforms, upload the frame's instances and hand over to Draw,
 * which sets the depth state for both.
 */
#include "engine/render/gl/billboard_pass.h"

#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

// The instance structs are uploaded as raw bytes, so they must have no padding: 8 x 4 = 32 bytes
// for a particle, 40 for a ball.
static_assert(sizeof(ParticleInstance) == 8 * sizeof(float) && sizeof(BallInstance) == 10 * sizeof(float),
              "particles are centre and size, then colour; balls add their pattern and highlight");

void SetVector(GLint location, glm::vec3 v) { Uniform3f(location, v.x, v.y, v.z); }

}  // namespace

BillboardPass::BillboardPass() {
  // In triangle-strip order: the two bottom corners, then the two top ones.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  corners_.Upload(corners, sizeof corners, GL_STATIC_DRAW);
  // An attribute remembers the buffer bound when it is set up, so a buffer's Bind must come before
  // its FloatAttribute calls.
  ballArray_.Bind();
  corners_.Bind();
  FloatAttribute(0, 2, 2 * sizeof(float), 0);
  ballInstances_.Bind();
  // Four floats from center take in the radius that follows it.
  FloatAttribute(1, 4, sizeof(BallInstance), offsetof(BallInstance, center), true);
  FloatAttribute(2, 4, sizeof(BallInstance), offsetof(BallInstance, color), true);
  FloatAttribute(3, 2, sizeof(BallInstance), offsetof(BallInstance, pattern), true);
  vertexArray_.Bind();
  corners_.Bind();
  FloatAttribute(0, 2, 2 * sizeof(float), 0);
  instances_.Bind();
  FloatAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, center), true);
  FloatAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), true);
  BindVertexArray(0);
}

bool BillboardPass::Init(std::string& error) {
  balls_ = Program::Build("ball", shaders::kBallVertex, shaders::kBallFragment, error);
  if (!balls_) return false;
  particles_ = Program::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error);
  if (!particles_) return false;
  ballViewProjection_ = balls_.Uniform("uViewProjection");
  ballRight_ = balls_.Uniform("uRight");
  ballUp_ = balls_.Uniform("uUp");
  ballToCamera_ = balls_.Uniform("uToCamera");
  ballSun_ = balls_.Uniform("uLight");
  ballHalfway_ = balls_.Uniform("uHalfway");
  ballPixelsHigh_ = balls_.Uniform("uPixelsHigh");
  ballSky_ = balls_.Uniform("uSky");
  ballGround_ = balls_.Uniform("uGround");
  particleViewProjection_ = particles_.Uniform("uViewProjection");
  particleRight_ = particles_.Uniform("uRight");
  particleUp_ = particles_.Uniform("uUp");
  return true;
}

void BillboardPass::DrawBalls(const std::vector<BallInstance>& balls, const FrameView& view, const Lighting& light) {
  if (balls.empty()) return;
  balls_.Use();
  UniformMatrix4fv(ballViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  SetVector(ballRight_, view.right);
  SetVector(ballUp_, view.up);
  SetVector(ballToCamera_, -view.forward);
  SetVector(ballSun_, glm::normalize(light.toSun));
  // The halfway vector between sun and camera. One view direction stands for the whole frame, so
  // it is worked out once here and not per pixel.
  SetVector(ballHalfway_, glm::normalize(glm::normalize(light.toSun) - view.forward));
  Uniform1f(ballPixelsHigh_, view.pixelsHigh);
  SetVector(ballSky_, light.sky);
  SetVector(ballGround_, light.ground);
  ballInstances_.Upload(balls.data(), balls.size() * sizeof(BallInstance));
  Draw(ballArray_, balls.size());
}

void BillboardPass::DrawParticles(const std::vector<ParticleInstance>& particles, const FrameView& view) {
  if (particles.empty()) return;
  particles_.Use();
  UniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  SetVector(particleRight_, view.right);
  SetVector(particleUp_, view.up);
  instances_.Upload(particles.data(), particles.size() * sizeof(ParticleInstance));
  Draw(vertexArray_, particles.size());
}

void BillboardPass::Draw(VertexArray& array, std::size_t count) {
  Enable(GL_DEPTH_TEST);
  // Billboards are tested against the depth already drawn but leave none of their own. Writes must
  // come back on afterwards, since the mask also stops a depth clear.
  DepthMask(GL_FALSE);
  array.Bind();
  DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  ++drawCalls;
  BindVertexArray(0);
  DepthMask(GL_TRUE);
}

}  // namespace engine::gl
