#include "engine/render/trail_renderer.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  const double now = world().time().time;
  // A trail at its parent's origin (a ball's) stands where the parent does, which the physics has just written:
  // reading that position spares building the parent's matrix for every ball each frame.
  const Transform& own = transform();
  const Transform* parent = own.parent();
  const glm::vec3 position = parent && own.localPosition() == glm::vec3(0.0f) ? parent->position() : own.position();
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
    points_.push_back({position, now});
  }
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

}  // namespace engine
