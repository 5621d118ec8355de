/*
 * Ties a collider to the physics simulation while it is enabled, and answers which rigid body it
 * follows and what world-space box encloses it. Enabling joins the simulation of the world's
 * PhysicsWorld service, and disabling leaves through slot_, which is set only while joined. The
 * two queries use the scene and the collider's current fields, not Box2D, so they also work when
 * nothing simulates the collider.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <array>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/simulation.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Without points, the box has no size and sits at the object's origin.
Bounds Around(const std::vector<glm::vec3>& points, const glm::mat4& localToWorld) {
  if (points.empty()) return Bounds{glm::vec3(localToWorld[3]), glm::vec3(0.0f)};
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : points) {
    const glm::vec3 world(localToWorld * glm::vec4(p, 1.0f));
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace

void Collider::OnEnable() {
  if (PhysicsWorld* physics = world().services().Get<PhysicsWorld>()) physics->simulation_->Join(*this);
}

void Collider::OnDisable() {
  // The slot leads back to the simulation that was joined, so no service lookup is needed; a
  // collider that never joined has none.
  if (slot_) slot_->simulation->Leave(*this);
}

RigidBody* Collider::attachedRigidbody() const {
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      auto* body = dynamic_cast<RigidBody*>(component.get());
      // A disabled body is passed over, so the collider falls to the next enabled one further up.
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  const glm::mat4 localToWorld = transform().localToWorld();
  switch (shape_) {
    case Shape::Box: {
      // The cast relies on shape_ naming the real class, which the derived constructor must
      // ensure.
      const auto& box = static_cast<const BoxCollider&>(*this);
      std::vector<glm::vec3> corners;
      for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on x, y and z: i = 5 gives (+0.5, -0.5, +0.5).
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners.push_back(box.center + sign * box.size);
      }
      return Around(corners, localToWorld);
    }
    case Shape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(*this);
      // A sphere stays a sphere under uneven scale by taking the largest axis: scale (1, 2, 3)
      // with radius 0.5 gives 1.5.
      const float scale = std::max({glm::length(glm::vec3(localToWorld[0])), glm::length(glm::vec3(localToWorld[1])),
                                    glm::length(glm::vec3(localToWorld[2]))});
      return Bounds{glm::vec3(localToWorld * glm::vec4(sphere.center, 1.0f)),
                    glm::vec3(std::abs(sphere.radius) * scale)};
    }
    case Shape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(*this);
      return Around(mesh.mesh ? mesh.mesh->vertices : std::vector<glm::vec3>{}, localToWorld);
    }
  }
  return Bounds{};
}

}  // namespace engine
