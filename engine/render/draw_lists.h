#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ribbon.h"

namespace engine {

class Component;
class SceneObject;
class TextLabel;
class World;
struct Material;
struct Mesh;

// One ball as the GPU takes it: eight floats, one instance of the impostor quad.
struct BallInstance {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
  glm::vec4 color{1.0f};
  float pattern = 0.0f;  // a SpherePattern
  float highlight = 1.0f;
};

// One particle billboard, laid out like a ball.
struct ParticleInstance {
  glm::vec3 center{0.0f};
  float size = 0.0f;  // diameter
  glm::vec4 color{1.0f};
};

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  bool cube = false;    // a built-in cube, whose faces each span uv 0..1 (the shader bevels their edges)
  bool smooth = false;  // a built-in sphere, shaded smooth; everything else is shaded face by face
  float depth = 0.0f;   // of the mesh's centre along the view, for sorting
};

struct LabelDraw {
  const TextLabel* label = nullptr;
  glm::vec3 position{0.0f};
};

// Where the frame is seen from, and when.
struct ViewPoint {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  double time = 0.0;  // game time, for the age of trail points
};

// What one frame shows of the world, sorted out for drawing. Pointers are good for the frame only.
struct DrawLists {
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> translucent;  // far to near
  std::vector<BallInstance> balls;
  RibbonMesh lines;
  RibbonMesh trails;
  std::vector<ParticleInstance> particles;
  std::vector<LabelDraw> labels;

  void Clear();
};

// Walks the world's active objects and fills the draw lists; keeps what it learns between frames (which
// component types matter, which colour each ball wears).
//
//   balls      every object with a SphereImpostor (its radius and centre, in world space), and every small
//              built-in "Sphere" mesh (at most kSmallSphere across, about round):
//              impostors, not meshes. A ball wears its MeshRenderer's material colour if it has one (a disabled
//              renderer hides it), else a colour of the palette, kept for as long as the object lives.
//   meshes     enabled MeshRenderers with a mesh; a material colour below full alpha makes them translucent.
//   lines      enabled LineRenderers: their material's colour when they have one, else their own colour.
//   trails     enabled TrailRenderers, from their recorded points to their object's position now, width and
//              colour going from start (newest) to end (oldest) with the points' age.
//   particles  live particles of every enabled ParticleSystem, fading out over the last third of their life.
//   labels     enabled TextLabels with some text.
class SceneGatherer {
 public:
  static constexpr float kSmallSphere = 0.25f;

  void Gather(World& world, const ViewPoint& view, DrawLists& out);

 private:
  enum class Kind : std::uint8_t { Other, MeshRenderer, LineRenderer, TrailRenderer, Particles, Label, Sphere };
  Kind KindOf(const Component& component);
  void Visit(SceneObject& object, const ViewPoint& view, DrawLists& out);
  glm::vec4 PaletteColor(const SceneObject& ball);

  std::vector<std::pair<const std::type_info*, Kind>> kinds_;
  std::unordered_map<const SceneObject*, std::uint32_t> ballColors_;
  std::uint32_t nextColor_ = 0;
  std::vector<RibbonPoint> scratch_;
};

}  // namespace engine
