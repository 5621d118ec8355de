#pragma once

#include <memory>

#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "engine/scene/mesh.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct ColliderSlot;
class Simulation;
}  // namespace physics_detail

// The base of BoxCollider, SphereCollider and MeshCollider: a solid (or, as a trigger, a sensing) volume on its
// object. The physics is planar, so a collider acts through its cross-section with the plane its body lives in:
// the body's own depth for colliders under a rigid body, the plane's depth for static ones. A collider belongs to
// the nearest enabled rigid body on its object or above it; with none, it is static. Its layer is its object's.
//
// The fields are read before every physics step (and before every query), so changing one takes effect then.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Mesh };

  bool isTrigger = false;                           // senses overlaps (enter / exit), pushes nothing
  std::shared_ptr<const PhysicsMaterial> material;  // null: PhysicsMaterial{} (friction 0.6, no bounce)

  Shape shape() const { return shape_; }
  // The rigid body this collider moves with; null when it is static.
  RigidBody* attachedRigidbody() const;
  // World-space box around the collider's 3D solid.
  Bounds bounds() const;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}

 private:
  friend class physics_detail::Simulation;

  void OnEnable() final;
  void OnDisable() final;

  Shape shape_;
  physics_detail::ColliderSlot* slot_ = nullptr;  // set while a physics world simulates this collider
};

}  // namespace engine
