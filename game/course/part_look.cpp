#include "game/course/part_look.h"

#include <memory>

#include <glm/vec3.hpp>

#include "engine/content/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace game {

void Tint(engine::SceneObject& part, const glm::vec4& colour) {
  if (auto* look = part.GetComponent<engine::MeshRenderer>();
      look && look->material && look->material->color != colour) {
    auto tinted = std::make_shared<engine::Material>(*look->material);
    tinted->color = colour;
    look->material = std::move(tinted);
  }
  for (int i = 0; i < part.transform().childCount(); ++i) Tint(part.transform().GetChild(i)->object(), colour);
}

}  // namespace game
