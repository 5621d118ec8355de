#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class Simulation;
}  // namespace physics_detail

// Makes its object move under physics in the physics plane. Its solid is made of the colliders on its object and
// on descendants that have no rigid body of their own. Box2D writes the object's x, y and rotation about z back
// after every step; z and any tilt stay as they were. On the ground plane read x, z and the rotation about y
// for x, y and z throughout: the part off the plane is y there.
//
// The fields are settings, read before every physics step and before every call below, so a setting made just
// before a call holds for it. State (velocity, sleep) goes through the calls.
//
// Moving the transform by hand teleports the body at the next step, whatever its kind; MovePosition and
// MoveRotation instead carry a kinematic body there through the step, pushing what is in its way.
class RigidBody final : public Component {
 public:
  float mass = 1.0f;         // > 0; spread over the solid colliders in proportion to their area
  bool isKinematic = false;  // moved only by its transform, its velocity and Move*; pushes dynamic bodies
  bool useGravity = true;
  float drag = 0.0f;         // linear damping, 1/s (Box2D's)
  float angularDrag = 0.0f;  // angular damping, 1/s (Box2D's)
  // Box2D's bullet: continuous collision against other dynamic bodies too, when PhysicsSettings::continuous is on.
  // The game needs neither: the physics world splits its steps while bodies move fast (see PhysicsSettings).
  bool isBullet = false;
  bool freezeRotation = false;   // no turning about z
  bool freezePositionX = false;  // the body slides only along y (both: it only turns)
  bool freezePositionY = false;  // the body slides only along x (on the ground plane: freezes z)
  // A body pinned in place (both position axes frozen) turns only between these angles, in degrees from the angle
  // it was pinned at (counter-clockwise as the camera sees it, as angularVelocity): a flap or a lever with stops.
  bool limitTurn = false;
  float turnMin = 0.0f;
  float turnMax = 0.0f;

  // World units per second; z is always 0 (a z given to SetVelocity is dropped). Becoming kinematic stops the
  // body; a kinematic body with a velocity moves with it.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Degrees per second about z, counter-clockwise as the camera sees it (x right, y up). A body with
  // freezeRotation keeps 0.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A body at rest sleeps, and reads exactly zero velocity until something wakes it: with everything it touches,
  // once all of them have moved slower than the physics world's rest speeds for its rest time (PhysicsSettings).
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // Applied over the next step (world units: mass × units/s²). Ignored while the body is not simulated.
  void AddForce(const glm::vec3& force);
  // An instant change of momentum (mass × units/s). Ignored while the body is not simulated.
  void AddImpulse(const glm::vec3& impulse);

  // Kinematic: moves through the next step to this x, y (z is ignored) or this angle about z (degrees); dynamic:
  // teleports there at the next step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(float degrees);

  // Whether a physics world simulates this body now (enabled on an active object of a world with physics).
  bool simulated() const { return slot_ != nullptr; }

 private:
  friend class physics_detail::Simulation;

  void OnEnable() final;
  void OnDisable() final;

  physics_detail::BodySlot* slot_ = nullptr;  // set while a physics world simulates this body
  // The state while no Box2D body holds it; handed over when one is made and taken back when it goes.
  glm::vec3 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
};

}  // namespace engine
