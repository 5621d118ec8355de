/*
 * Draws a list of meshes in the order given, one draw call each, with a single shader program.
 * Frame-wide uniforms (camera, light) are set once, then each mesh gets its own transform,
 * material and winding before its indices are drawn. GPU copies and textures are borrowed from the
 * caches passed in. The pass does not sort and does not touch blending, so the caller provides
 * both for translucent lists. Init has to succeed before Draw.
 */
#include "engine/render/gl/mesh_pass.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/content/material.h"
#include "engine/render/gl/mesh_cache.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/gl/textures.h"

namespace engine::gl {

bool MeshPass::Init(std::string& error) {
  program_ = Program::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
  if (!program_) return false;
  viewProjection_ = program_.Uniform("uViewProjection");
  model_ = program_.Uniform("uModel");
  normalMatrix_ = program_.Uniform("uNormalMatrix");
  color_ = program_.Uniform("uColor");
  lit_ = program_.Uniform("uLit");
  smooth_ = program_.Uniform("uSmooth");
  cube_ = program_.Uniform("uCube");
  textured_ = program_.Uniform("uTextured");
  texture_ = program_.Uniform("uTexture");
  camera_ = program_.Uniform("uCamera");
  sun_ = program_.Uniform("uLight");
  sky_ = program_.Uniform("uSky");
  ground_ = program_.Uniform("uGround");
  return true;
}

void MeshPass::Draw(const std::vector<MeshDraw>& draws, bool translucent, const FrameView& view, const Lighting& light,
                    MeshCache& meshes, TextureCache& textures) {
  if (draws.empty()) return;
  program_.Use();
  UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  Uniform3f(camera_, view.camera.x, view.camera.y, view.camera.z);
  // The shader uses this direction in dot products without normalising it again.
  const glm::vec3 sun = glm::normalize(light.toSun);
  Uniform3f(sun_, sun.x, sun.y, sun.z);
  Uniform3f(sky_, light.sky.x, light.sky.y, light.sky.z);
  Uniform3f(ground_, light.ground.x, light.ground.y, light.ground.z);
  Uniform1i(texture_, 0);
  Enable(GL_DEPTH_TEST);
  DepthMask(translucent ? GL_FALSE : GL_TRUE);
  Enable(GL_CULL_FACE);
  CullFace(GL_BACK);
  for (const MeshDraw& draw : draws) {
    const glm::mat3 linear(draw.model);
    const float determinant = glm::determinant(linear);
    // Skipped before the inverse below, which would divide by this determinant. A uniform scale of
    // 0.01 gives 1e-6 and is drawn; 0.00001 gives 1e-15 and is not. The finite test also catches
    // NaN, which the comparison alone would let through.
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12f) continue;  // scaled to nothing
    const GpuMesh* gpu = meshes.Get(*draw.mesh);
    if (!gpu) continue;
    const Material& material = *draw.material;
    const Texture* texture = nullptr;
    if (!material.texture.empty()) {
      texture = textures.Get(material.texture);
      // A material that names a texture the cache cannot give is left out altogether, not drawn in
      // its plain colour.
      if (!texture) continue;
      texture->Bind(0);
    }
    // A mirroring transform turns clockwise fronts anticlockwise.
    FrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
    // lengths change, so the fragment shader normalises.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    UniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(draw.model));
    UniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    Uniform4f(color_, material.color.r, material.color.g, material.color.b, material.color.a);
    Uniform1i(lit_, material.lit ? 1 : 0);
    Uniform1i(smooth_, draw.smooth ? 1 : 0);
    Uniform1i(cube_, draw.cube ? 1 : 0);
    Uniform1i(textured_, texture ? 1 : 0);
    gpu->vertexArray.Bind();
    DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
  }
  // An index buffer binding belongs to the bound vertex array, so leaving the last mesh's array
  // bound would let a later index upload change it. The depth mask must return to true as well,
  // since it also governs clearing the depth buffer.
  BindVertexArray(0);
  FrontFace(GL_CW);
  Disable(GL_CULL_FACE);
  DepthMask(GL_TRUE);
}

}  // namespace engine::gl
