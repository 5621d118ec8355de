/*
 * Late updates append the object's position once it has moved far enough and expire old points
 * from the front, so a resting object's trail shrinks away.
 */
#include "engine/render/trail_renderer.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  const double now = world().time().time;
  const glm::vec3 position = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
    points_.push_back({position, now});
  }
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

}  // namespace engine
