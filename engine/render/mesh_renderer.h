#pragma once

#include <memory>

#include "engine/content/material.h"
#include "engine/scene/component.h"

namespace engine {

// Draws the mesh of its object's MeshHolder with a render material; disabled renderers draw nothing.
class MeshRenderer final : public Component {
 public:
  std::shared_ptr<const Material> material;
};

}  // namespace engine
