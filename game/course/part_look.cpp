#include "game/course/part_look.h"

#include <memory>

#include <glm/vec3.hpp>

#include "engine/content/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace game {

void Tint(engine::SceneObject& part, const glm::vec4& colour) {
  auto* look = part.GetComponent<engine::MeshRenderer>();
  if (look && look->material) {
    // A part's see-through pieces (a magnet's reach, a fan's wind) stay as faint as they are.
    const glm::vec4 wanted(glm::vec3(colour), look->material->color.a);
    if (look->material->color != wanted) {
      auto tinted = std::make_shared<engine::Material>(*look->material);
      tinted->color = wanted;
      look->material = std::move(tinted);
    }
  }
  for (int i = 0; i < part.transform().childCount(); ++i) Tint(part.transform().GetChild(i)->object(), colour);
}

}  // namespace game
