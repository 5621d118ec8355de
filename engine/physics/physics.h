#pragma once
// engine/physics: rigid bodies, colliders, triggers, ray tests and layers, simulated by Box2D in one plane: the course
// (x-y) or the ground (x-z), PhysicsPlane. Lengths are world units, angles degrees; Box2D's own scale never shows.
//
// The world's physics
//   PhysicsWorld(world, settings)         installs itself as world.services().Get<PhysicsWorld>() and plugs
//                                         into world.hooks().stepPhysics, until it is destroyed
//   world / settings
//   gravity / SetGravity                  default (0, -9.81, 0)
//   SetLayerCollision(a, b, collide)      the layer matrix; every pair of layers collides by default
//   LayersCollide(a, b)
//   Step(seconds)                         one fixed step: sync, Box2D steps, write-back, notifications
//   box2dMilliseconds                     Box2D's own time in the last step (its profile), for benchmarks
//   PhysicsSettings                       plane and its depth, iterations, continuous collision, substeps by speed
// Ray tests and overlaps (LayerMask, LayerBit(layer), kAllLayers; TriggerQuery)
//   Raycast(origin, direction, max, mask, triggers)      nearest hit: RaycastHit {collider, point, normal, distance}
//   RaycastAll(origin, direction, max, mask, triggers)   every collider hit, nearest first
//   OverlapPoint(point, mask, triggers)                  colliders under a point of the plane
//   OverlapCircle(center, radius, mask, triggers)        colliders a circle touches (particle contacts)
// Components
//   RigidBody          mass, isKinematic, useGravity, drag, angularDrag, isBullet, freezeRotation, freezePositionX / Y
//     velocity / SetVelocity, angularVelocity / SetAngularVelocity, IsSleeping / WakeUp / Sleep,
//     AddForce / AddImpulse, MovePosition / MoveRotation, simulated
//   Collider           isTrigger, material, shape, attachedRigidbody, bounds
//   BoxCollider        center, size
//   SphereCollider     center, radius
//   MeshCollider       mesh, convex
//   RegisterPhysicsComponents(registry)   their fields, for content (physics_components.h, needs engine/content)
// Data
//   PhysicsMaterial    friction, bounciness, frictionCombine, bounceCombine (CombineMode), from engine/content
//   Collision          collider, rigidbody, thisCollider, relativeVelocity, contacts (ContactPoint), contactCount
// Notifications (Component virtuals, after each step, to the collider's object and its rigid body's object)
//   OnTriggerEnter / OnTriggerExit (other collider), OnCollisionEnter / OnCollisionExit (Collision)

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
