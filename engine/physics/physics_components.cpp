/*
 * Binds the string names content uses to the members of the rigid body and the three collider
 * types, with the two fields common to colliders added by one shared helper.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

template <class T>
ComponentFields<T> WithColliderFields(ComponentFields<T> fields) {
  // MeshCollider and its siblings inherit these from Collider, and returning the chain lets the
  // caller go on adding the shape's own fields.
  return fields.Field("isTrigger", &T::isTrigger).Field("material", &T::material);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // Each Within follows the Field it bounds, so keep the pairs together when adding fields.
  registry.Register<RigidBody>("RigidBody")
      .Field("mass", &RigidBody::mass)
      .Field("isKinematic", &RigidBody::isKinematic)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag)
      .Field("isBullet", &RigidBody::isBullet)
      .Field("freezeRotation", &RigidBody::freezeRotation)
      .Field("freezePositionX", &RigidBody::freezePositionX)
      .Field("freezePositionY", &RigidBody::freezePositionY)
      .Field("limitTurn", &RigidBody::limitTurn)
      .Field("turnMin", &RigidBody::turnMin)
      .Within(-360.0, 360.0)
      .Field("turnMax", &RigidBody::turnMax)
      .Within(-360.0, 360.0);
  // A negative size is harmless to the cut: CutBox halves its absolute value, so -2 gives a half
  // extent of 1.
  WithColliderFields(registry.Register<BoxCollider>("BoxCollider"))
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  // CutSphere drops the radius's sign and multiplies by the largest axis scale: -0.5 under scales
  // 1, 2, 1 cuts as radius 1.
  WithColliderFields(registry.Register<SphereCollider>("SphereCollider"))
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  // The mesh pointer is not declared here; while it is null, CutMesh yields no shapes and reports
  // a problem.
  WithColliderFields(registry.Register<MeshCollider>("MeshCollider")).Field("convex", &MeshCollider::convex);
}

}  // namespace engine
