/*
 * Passes a component's calls on to the Box2D body that a Simulation holds for it. Most calls fetch
 * the body through Simulation::BodyOf, which first applies changed settings, and convert between
 * world axes and the simulation's plane and units. Without a body, the velocities are kept in the
 * component's own members and the other calls do nothing.
 */
#include "engine/physics/rigid_body.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/box2d_units.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/simulation.h"
#include "engine/scene/world.h"

namespace engine {

using physics_detail::FromBox2D;
using physics_detail::ToBox2D;

void RigidBody::OnEnable() {
  if (PhysicsWorld* physics = world().services().Get<PhysicsWorld>()) physics->simulation_->Join(*this);
}

void RigidBody::OnDisable() {
  if (slot_) slot_->simulation->Leave(*this);
}

namespace {

// World and plane coordinates of a body's physics; the course plane without one.
physics_detail::PlaneAxes AxesOf(const physics_detail::BodySlot* slot) {
  return slot ? slot->simulation->axes() : physics_detail::PlaneAxes(PhysicsPlane::Course);
}

// The part off the plane is third after the swap, and the cut to two components drops it.
glm::vec2 InPlane(const physics_detail::BodySlot* slot, const glm::vec3& v) { return glm::vec2(AxesOf(slot).Swap(v)); }

}  // namespace

glm::vec3 RigidBody::velocity() const {
  if (b2Body* body = physics_detail::Simulation::BodyOf(*this))
    return AxesOf(slot_).Swap(glm::vec3(FromBox2D(body->GetLinearVelocity()), 0.0f));
  return velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  const physics_detail::PlaneAxes axes = AxesOf(slot_);
  // Swapped into the plane, flattened and swapped back, so the stored value has world axes with
  // nothing off the plane.
  velocity_ = axes.Swap(glm::vec3(InPlane(slot_, velocity), 0.0f));
  // Fetched before the velocity is set: a body just made kinematic is stopped in here, and the new
  // velocity must come after that.
  b2Body* body = physics_detail::Simulation::BodyOf(*this);
  // Box2D wakes a body given any non-zero velocity, even its own: handing a body back what it reported (as code
  // that clears z every step does) must not keep it from falling asleep.
  if (!body || FromBox2D(body->GetLinearVelocity()) == InPlane(slot_, velocity)) return;
  body->SetLinearVelocity(ToBox2D(InPlane(slot_, velocity)));
}

float RigidBody::angularVelocity() const {
  if (b2Body* body = physics_detail::Simulation::BodyOf(*this))
    return AxesOf(slot_).Turn(glm::degrees(body->GetAngularVelocity()));
  return angularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  b2Body* body = physics_detail::Simulation::BodyOf(*this);
  // Compared in degrees, the unit angularVelocity() reports, so that a value read and handed back
  // counts as unchanged.
  const float planeDegrees = AxesOf(slot_).Turn(degreesPerSecond);
  // Box2D would turn a body of fixed rotation given a speed directly.
  if (!body || body->IsFixedRotation() || glm::degrees(body->GetAngularVelocity()) == planeDegrees) return;
  body->SetAngularVelocity(glm::radians(planeDegrees));
}

bool RigidBody::IsSleeping() const {
  b2Body* body = physics_detail::Simulation::BodyOf(*this);
  return body && !body->IsAwake();
}

void RigidBody::WakeUp() {
  if (b2Body* body = physics_detail::Simulation::BodyOf(*this)) body->SetAwake(true);
}

void RigidBody::Sleep() {
  if (b2Body* body = physics_detail::Simulation::BodyOf(*this)) body->SetAwake(false);
}

void RigidBody::AddForce(const glm::vec3& force) {
  // The last argument wakes a sleeping body; Box2D would drop the force otherwise.
  if (b2Body* body = physics_detail::Simulation::BodyOf(*this))
    body->ApplyForceToCenter(ToBox2D(InPlane(slot_, force)), true);
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
  if (b2Body* body = physics_detail::Simulation::BodyOf(*this))
    body->ApplyLinearImpulseToCenter(ToBox2D(InPlane(slot_, impulse)), true);
}

void RigidBody::MovePosition(const glm::vec3& position) {
  // Only noted here. The next Step carries it out in BeginMoves, and a second call before then
  // replaces the target.
  if (physics_detail::Simulation::BodyOf(*this)) slot_->simulation->MoveTo(*slot_, ToBox2D(InPlane(slot_, position)));
}

void RigidBody::MoveRotation(float degrees) {
  if (physics_detail::Simulation::BodyOf(*this))
    slot_->simulation->TurnTo(*slot_, glm::radians(AxesOf(slot_).Turn(degrees)));
}

}  // namespace engine
