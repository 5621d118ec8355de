#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/mesh.h"

namespace engine {

// Gives its object a mesh; the mesh renderer on the same object draws it. Content names a built-in shape
// ("Cube", "Sphere", "Quad"); code hands over meshes it builds.
class MeshHolder final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::string primitive;

  void Awake() override;
};

}  // namespace engine
