/*
 * Ties scene components to Box2D through slots that refer to both sides by raw pointers. Joining
 * just queues a slot; SyncStructure later builds bodies, then places colliders, then sets masses,
 * called from Step or from BodyOf when a call needs the body at once. Step first reads what
 * changed in the scene, builds what is queued, starts requested moves, runs Box2D in substeps and
 * finally writes poses back to the transforms. The pose in slot.seen links both directions:
 * SyncScene compares the transform with it to detect changes made by hand, and WriteBack renews it
 * so that the simulation's own writes are not taken for such changes.
 */
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box2d_bodies.h"
#include "engine/physics/box2d_units.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::physics_detail {
namespace {

// Unlike ==, this makes a NaN equal to the same NaN, and 0.0 different from -0.0. The second costs
// one redundant update at most; the first keeps an invalid setting from looking changed at each
// comparison.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Three floats of position, four of rotation and three of scale. Padding bytes would hold
// arbitrary values and make equal poses compare as different.
static_assert(sizeof(Pose) == 10 * sizeof(float), "poses compare by their bytes, so they must have no padding");

// The bound itself passes, so 0 is accepted for low = 0; NaN and both infinities fail.
bool Valid(float value, float low) { return std::isfinite(value) && value >= low; }

// Formats a float for log messages without the padding of std::to_string: 0.5 arrives as
// "0.500000" and leaves as "0.5".
std::string Number(float value) {
  std::string text = std::to_string(value);
  // The texts for NaN and infinity have no decimal point and pass through as they are.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    // 2 arrives as "2.000000", is cut to "2." by the loop, and loses the point here.
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// Box2D's angle grows without bound as a ball rolls, and a transform keeps the Euler angles it is given.
float WrapDegrees(float degrees) {
  // fmod keeps the sign of its first argument: 725 gives 5, while -30 stays -30 and becomes 330 on
  // the next line.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle such as -1e-9 plus 360 rounds to exactly 360 in float, which would fall
  // outside the range [0, 360).
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The turn about z that Box2D's rotation holds, from its own cosine and sine by the half-angle formulas.
glm::quat TurnAboutZ(const b2Rot& rotation) {
  // Rounding can leave the cosine slightly beyond ±1; the clamp to 0 keeps the square root from
  // returning NaN.
  const float halfCos = std::sqrt(std::max(0.0f, 0.5f * (1.0f + rotation.c)));
  // The root loses the direction, so the sign comes from the sine. For -90 degrees, c = 0 and s =
  // -1 give halfCos 0.707 and halfSin -0.707.
  const float halfSin = std::copysign(std::sqrt(std::max(0.0f, 0.5f * (1.0f - rotation.c))), rotation.s);
  return glm::quat(halfCos, 0.0f, 0.0f, halfSin);
}

// Every body but the shapeless anchor has a slot in its user data, and the anchor is static: the rule skips it.
RestState& RestStateOf(b2Body& body) { return reinterpret_cast<BodySlot*>(body.GetUserData().pointer)->rest; }

}  // namespace

// ---- fields ----------------------------------------------------------------------------------------------

BodyFields BodyFields::Of(const RigidBody& body) {
  // Positional initialisation: the order must follow the declaration of BodyFields, and a swap of
  // two bools or two floats would still compile.
  return {
      body.mass,           body.isKinematic,     body.useGravity,      body.drag,      body.angularDrag, body.isBullet,
      body.freezeRotation, body.freezePositionX, body.freezePositionY, body.limitTurn, body.turnMin,     body.turnMax};
}

// Compares the same list of fields as Matches below; a field added to BodyFields has to go into
// both, and into Of.
bool BodyFields::operator==(const BodyFields& other) const {
  return SameBits(mass, other.mass) && isKinematic == other.isKinematic && useGravity == other.useGravity &&
         SameBits(drag, other.drag) && SameBits(angularDrag, other.angularDrag) && isBullet == other.isBullet &&
         freezeRotation == other.freezeRotation && freezePositionX == other.freezePositionX &&
         freezePositionY == other.freezePositionY && limitTurn == other.limitTurn && SameBits(turnMin, other.turnMin) &&
         SameBits(turnMax, other.turnMax);
}

// ApplyFields relies on this to skip unchanged bodies, so a setting left out here would not reach
// Box2D until some other setting changed too.
bool BodyFields::Matches(const RigidBody& body) const {
  return SameBits(mass, body.mass) && isKinematic == body.isKinematic && useGravity == body.useGravity &&
         SameBits(drag, body.drag) && SameBits(angularDrag, body.angularDrag) && isBullet == body.isBullet &&
         freezeRotation == body.freezeRotation && freezePositionX == body.freezePositionX &&
         freezePositionY == body.freezePositionY && limitTurn == body.limitTurn && SameBits(turnMin, body.turnMin) &&
         SameBits(turnMax, body.turnMax);
}

// Copies just the fields that the collider's shape uses; the others keep their defaults. shape()
// decides the static_cast, so it must agree with the object's real class.
ColliderFields ColliderFields::Of(const Collider& collider) {
  ColliderFields fields;
  fields.isTrigger = collider.isTrigger;
  fields.material = collider.material;
  switch (collider.shape()) {
    case Collider::Shape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      fields.center = box.center;
      fields.size = box.size;
      break;
    }
    case Collider::Shape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      fields.center = sphere.center;
      fields.radius = sphere.radius;
      break;
    }
    case Collider::Shape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider);
      fields.mesh = mesh.mesh;
      fields.convex = mesh.convex;
      break;
    }
  }
  return fields;
}

// Material and mesh are compared by address, not content: editing one in place goes unnoticed
// here, while assigning another object counts as a change.
bool ColliderFields::Matches(const Collider& collider) const {
  if (isTrigger != collider.isTrigger || material.get() != collider.material.get()) return false;
  switch (collider.shape()) {
    case Collider::Shape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      return center == box.center && size == box.size;
    }
    case Collider::Shape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      return center == sphere.center && SameBits(radius, sphere.radius);
    }
    case Collider::Shape::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider);
      return this->mesh.get() == mesh.mesh.get() && convex == mesh.convex;
    }
  }
  // Reached only for a shape value without a case above; it then counts as changed.
  return false;
}

// Position and rotation are converted to plane coordinates, but the scale stays as the transform
// reports it, along the object's own axes.
Pose Pose::Of(const Transform& transform, const PlaneAxes& axes) {
  return {axes.Swap(transform.position()), axes.Swap(transform.rotation()), transform.lossyScale()};
}

// Any differing bit counts as a change, even 0.0 against -0.0. There is no tolerance, which is why
// WriteBack stores the pose as read back from the transform.
bool Pose::operator==(const Pose& other) const { return std::memcmp(this, &other, sizeof(Pose)) == 0; }

int LayerOf(const Collider& collider) {
  const int layer = collider.object().layer();
  return layer >= 0 && layer < kLayerCount ? layer : 0;
}

// ---- lifetime --------------------------------------------------------------------------------------------

Simulation::Simulation(World& world, const PhysicsSettings& settings)
    : world_(world),
      settings_(settings),
      axes_(settings.plane),
      contacts_(settings.planeDepth, axes_),
      box2d_(ToBox2D(glm::vec2(axes_.Swap(glm::vec3(0.0f, -9.81f, 0.0f))))),
      restRule_(settings, RestStateOf) {
  // The minimum of 1 also protects the division of a step's time by its number of substeps.
  if (settings_.velocityIterations < 1 || settings_.positionIterations < 1 || settings_.substeps < 1) {
    LogWarning("physics: iterations and substeps must be at least 1 (got " +
               std::to_string(settings_.velocityIterations) + ", " + std::to_string(settings_.positionIterations) +
               ", " + std::to_string(settings_.substeps) + "); using 1 where they are not");
    settings_.velocityIterations = std::max(1, settings_.velocityIterations);
    settings_.positionIterations = std::max(1, settings_.positionIterations);
    settings_.substeps = std::max(1, settings_.substeps);
  }
  // Keeps the upper limit from falling below the regular count: substeps 4 with maxSubsteps 2
  // gives 4 for both.
  settings_.maxSubsteps = std::max(settings_.substeps, settings_.maxSubsteps);
  if (!Valid(settings_.restSpeed, 0.0f) || !Valid(settings_.restAngularSpeed, 0.0f) ||
      !Valid(settings_.restTime, 0.0f)) {
    LogWarning("physics: the rest rule needs speeds and a time of at least 0 (got " + Number(settings_.restSpeed) +
               ", " + Number(settings_.restAngularSpeed) + ", " + Number(settings_.restTime) +
               "); resting is left to Box2D");
    settings_.restTime = 0.0f;
  }
  // The initialiser list built the rule from the settings as given; it is built again now that
  // they have been corrected. The assignment keeps the same object, so the reference passed on the
  // next line stays good.
  restRule_ = RestRule(settings_, RestStateOf);
  contacts_.ReportSeparationsTo(restRule_);
  // Box2D stores just the pointer. contacts_ is declared before box2d_ and is therefore destroyed
  // after it; keep that order in the class.
  box2d_.SetContactFilter(&contacts_);
  box2d_.SetContactListener(&contacts_);
  box2d_.SetAllowSleeping(true);
  box2d_.SetContinuousPhysics(settings_.continuous);
  // A force is given for a whole fixed step, which may be cut into several Box2D steps: it is cleared after them.
  box2d_.SetAutoClearForces(false);
  // A default definition is a static body at the origin with zero user data, so code that walks
  // Box2D's body list must not treat this one as having a slot.
  b2BodyDef anchor;
  anchor_ = box2d_.CreateBody(&anchor);
}

Simulation::~Simulation() {
  // Box2D's world goes with this; the components keep their state and stop being simulated.
  for (const auto& slot : colliders_) slot->collider->slot_ = nullptr;
  // Slots without a rigid body are the static bodies of single colliders and have no component to
  // hand state back to.
  for (const auto& slot : bodies_) {
    RigidBody* rigidBody = slot->rigidBody;
    if (!rigidBody) continue;
    if (slot->body) {
      rigidBody->velocity_ = axes_.Swap(glm::vec3(FromBox2D(slot->body->GetLinearVelocity()), 0.0f));
      rigidBody->angularVelocity_ = glm::degrees(slot->body->GetAngularVelocity());
    }
    rigidBody->slot_ = nullptr;
  }
}

// Slots live on the heap one by one, so their addresses survive growth and reordering of bodies_.
// Components, Box2D user data and the queues depend on that. The new slot has no Box2D body yet
// and is not queued; the caller sees to both.
BodySlot& Simulation::AddBodySlot(RigidBody* rigidBody, SceneObject& object) {
  auto slot = std::make_unique<BodySlot>();
  slot->simulation = this;
  slot->rigidBody = rigidBody;
  slot->object = &object;
  slot->index = bodies_.size();
  BodySlot& added = *slot;
  bodies_.push_back(std::move(slot));
  return added;
}

// Frees the slot, so the reference is dead afterwards. The Box2D body must already be gone, as its
// user data points here.
void Simulation::RemoveBodySlot(BodySlot& slot) {
  // The flags tell which lists hold the slot, saving a search of the others. A pointer left behind
  // would be followed by the next sync or step.
  if (slot.pending) std::erase(pendingBodies_, &slot);
  if (slot.massDirty) std::erase(massPending_, &slot);
  if (slot.moveTo || slot.turnTo) std::erase(movers_, &slot);
  // The last slot fills the gap, so removal does not shift the rest: with five slots, removing
  // index 1 moves slot 4 there and its index must be updated. Removing the last slot swaps it with
  // itself. The order of bodies_ is therefore not stable.
  const std::size_t index = slot.index;
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
}

// Joining twice has no effect. The Box2D body appears at the next SyncStructure, so settings made
// in between are already in place when it is built.
void Simulation::Join(RigidBody& body) {
  if (body.slot_) return;
  BodySlot& slot = AddBodySlot(&body, body.object());
  body.slot_ = &slot;
  slot.pending = true;
  pendingBodies_.push_back(&slot);
}

void Simulation::Leave(RigidBody& body) {
  BodySlot* slot = body.slot_;
  if (!slot) return;
  if (slot->body) {
    body.velocity_ = axes_.Swap(glm::vec3(FromBox2D(slot->body->GetLinearVelocity()), 0.0f));
    body.angularVelocity_ = glm::degrees(slot->body->GetAngularVelocity());
  }
  // Has to come before the slot is freed: DestroyBody clears the colliders' pointers to this slot
  // and queues them to be placed again.
  DestroyBody(*slot);
  RemoveBodySlot(*slot);
  body.slot_ = nullptr;
}

// The collider gets no fixtures here; it waits in the queue until SyncStructure places it, after
// the bodies queued with it have been built.
void Simulation::Join(Collider& collider) {
  if (collider.slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->simulation = this;
  slot->collider = &collider;
  slot->index = colliders_.size();
  collider.slot_ = slot.get();
  Queue(*slot);
  colliders_.push_back(std::move(slot));
}

void Simulation::Leave(Collider& collider) {
  ColliderSlot* slot = collider.slot_;
  if (!slot) return;
  // The slot is destroyed at the end of this method, so the queue must not keep its address.
  if (slot->pending) std::erase(pendingColliders_, slot);
  Detach(*slot);
  collider.slot_ = nullptr;
  // Same removal as in RemoveBodySlot: the last slot takes the free place and learns its new
  // index.
  const std::size_t index = slot->index;
  std::swap(colliders_[index], colliders_.back());
  colliders_[index]->index = index;
  colliders_.pop_back();
}

// ---- structure -------------------------------------------------------------------------------------------

void Simulation::SyncStructure() {
  // Bodies first, so that colliders find the body they belong to; building a body sends its colliders back
  // through the queue.
  while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
    // Building and placing can queue more work, which would invalidate iterators into the member
    // vector. The batch is moved out first, and the outer loop runs until neither queue has
    // anything left.
    std::vector<BodySlot*> bodies;
    bodies.swap(pendingBodies_);
    for (BodySlot* slot : bodies) {
      // Cleared before the build rather than after, so that a slot queued again meanwhile keeps
      // its flag.
      slot->pending = false;
      BuildBody(*slot);
    }
    std::vector<ColliderSlot*> colliders;
    colliders.swap(pendingColliders_);
    for (ColliderSlot* slot : colliders) {
      slot->pending = false;
      Place(*slot);
    }
  }
  // Masses wait until the queues are empty because the mass is spread over the solid colliders,
  // which have to exist first. A body marked by several changes is also computed just once.
  std::vector<BodySlot*> masses;
  masses.swap(massPending_);
  for (BodySlot* slot : masses) {
    slot->massDirty = false;
    ApplyMass(*slot);
  }
}

// Creates the Box2D body at the object's current pose with the velocity the component kept while
// it had none. The slot must not already have a body.
void Simulation::BuildBody(BodySlot& slot) {
  RigidBody& rigidBody = *slot.rigidBody;
  slot.seen = Pose::Of(slot.object->transform(), axes_);
  slot.seenAt = Transform::Now();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToBox2D(glm::vec2(slot.seen.position));
  def.angle = AngleOf(slot.seen.rotation);
  def.linearVelocity = ToBox2D(glm::vec2(axes_.Swap(rigidBody.velocity_)));
  def.angularVelocity = glm::radians(axes_.Turn(rigidBody.angularVelocity_));
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  slot.body = box2d_.CreateBody(&def);
  // Everything is sent, since slot.applied still holds defaults: a setting equal to its default
  // would otherwise look as if it had been handed over.
  ApplyFields(slot, true);
  // Colliders below that now belong to this body move over to it.
  for (Collider* collider : slot.object->GetComponentsInChildren<Collider>()) {
    // Colliders under a nested rigid body belong to that one and are left alone; those without a
    // slot are not enabled in a simulation.
    if (collider->slot_ && OwnerOf(*collider) == &slot) Queue(*collider->slot_);
  }
}

// For a collider without a rigid body above it. There are no fields to apply, but seen and seenAt
// are still recorded, so SyncScene notices when the object is moved by hand.
void Simulation::BuildStaticBody(BodySlot& slot) {
  slot.seen = Pose::Of(slot.object->transform(), axes_);
  slot.seenAt = Transform::Now();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToBox2D(glm::vec2(slot.seen.position));
  def.angle = AngleOf(slot.seen.rotation);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  slot.body = box2d_.CreateBody(&def);
}

// Also works on a slot whose body was never built. The colliders outlive the body and are queued
// to find another one.
void Simulation::DestroyBody(BodySlot& slot) {
  for (ColliderSlot* collider : slot.colliders) {
    // Box2D destroys the fixtures with the body.
    collider->fixtures.clear();
    collider->body = nullptr;
    Queue(*collider);
  }
  slot.colliders.clear();
  if (!slot.body) return;
  slot.lock = nullptr;  // Box2D destroys joints with their bodies (and wakes what the body touched)
  box2d_.DestroyBody(slot.body);
  slot.body = nullptr;
}

// Every body each step, and every read of a body's speed, comes here: the usual case, nothing changed, is told
// apart before anything else is set up.
void Simulation::ApplyFields(BodySlot& slot, bool all) {
  if (!all && slot.applied.Matches(*slot.rigidBody)) return;
  ApplyChangedFields(slot, all);
}

// Brings the Box2D body in line with the component. Invalid values are replaced and logged, and
// because floats are compared by bits, a bad value is reported when it is set and not at each
// step.
void Simulation::ApplyChangedFields(BodySlot& slot, bool all) {
  const BodyFields fields = BodyFields::Of(*slot.rigidBody);
  const BodyFields before = slot.applied;
  // Stored before anything is applied because Lock reads the position and turn settings from
  // slot.applied; the comparisons below use the copy in before.
  slot.applied = fields;
  b2Body& body = *slot.body;
  auto warn = [&](const std::string& what) { LogWarning("physics: " + slot.rigidBody->Describe() + " " + what); };

  const b2BodyType type = fields.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  if (body.GetType() != type) {
    body.SetType(type);
    // A body made kinematic is frozen where it is, not sent on at its last speed.
    if (type == b2_kinematicBody) {
      body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      body.SetAngularVelocity(0.0f);
    }
  }
  body.SetGravityScale(fields.useGravity ? 1.0f : 0.0f);
  if (all || !SameBits(fields.drag, before.drag)) {
    if (!Valid(fields.drag, 0.0f)) warn("has drag " + Number(fields.drag) + "; using 0");
    body.SetLinearDamping(Valid(fields.drag, 0.0f) ? fields.drag : 0.0f);
  }
  if (all || !SameBits(fields.angularDrag, before.angularDrag)) {
    if (!Valid(fields.angularDrag, 0.0f)) warn("has angular drag " + Number(fields.angularDrag) + "; using 0");
    body.SetAngularDamping(Valid(fields.angularDrag, 0.0f) ? fields.angularDrag : 0.0f);
  }
  body.SetBullet(fields.isBullet);
  body.SetFixedRotation(fields.freezeRotation);
  if (all || !SameBits(fields.mass, before.mass)) {
    const bool valid = std::isfinite(fields.mass) && fields.mass > 0.0f;
    if (!valid) warn("has mass " + Number(fields.mass) + "; using 1");
    // Only remembered here; ApplyMass hands it to Box2D once the fixtures are in place.
    slot.mass = valid ? fields.mass : 1.0f;
  }
  // Rebuilding the joint pins the body where it now stands and restarts the turn limits from its
  // present angle. That must not happen for an unrelated change such as a new drag.
  if (all || fields.freezePositionX != before.freezePositionX || fields.freezePositionY != before.freezePositionY ||
      fields.limitTurn != before.limitTurn || !SameBits(fields.turnMin, before.turnMin) ||
      !SameBits(fields.turnMax, before.turnMax))
    Lock(slot);
  // Box2D resets the mass on a change of type or of fixed rotation; ours is set anew either way.
  MarkMass(slot);
  // A sleeping body is not simulated, so new gravity or mass settings would show no effect until
  // something else woke it.
  body.SetAwake(true);
}

// The flag keeps a slot in massPending_ at most once, so RemoveBodySlot can tell from it whether
// there is an entry to erase.
void Simulation::MarkMass(BodySlot& slot) {
  if (slot.massDirty) return;
  slot.massDirty = true;
  massPending_.push_back(&slot);
}

void Simulation::ApplyMass(BodySlot& slot) {
  b2Body& body = *slot.body;
  if (body.GetType() == b2_dynamicBody) {
    SpreadMass(body, slot.mass);
  } else {
    // Box2D gives static and kinematic bodies zero mass; the value in slot.mass is kept for when
    // the body becomes dynamic again.
    body.ResetMassData();
  }
  // Measured after the mass, since the reach is taken from the centre of mass, which the mass
  // distribution moves.
  slot.reach = ReachOf(body);
  slot.rest.reach = slot.reach;
}

// Replaces the joint that holds frozen axes. Both axes frozen gives a pin, one gives a rail, none
// leaves the body without a joint. The joint starts from the body's current position and angle, so
// the body must already stand where it is to be held.
void Simulation::Lock(BodySlot& slot) {
  if (slot.lock) {
    box2d_.DestroyJoint(slot.lock);
    slot.lock = nullptr;
  }
  const BodyFields& fields = slot.applied;
  if (!fields.freezePositionX && !fields.freezePositionY) return;
  b2Body& body = *slot.body;
  if (fields.freezePositionX && fields.freezePositionY) {
    b2RevoluteJointDef pin;
    pin.Initialize(anchor_, &body, body.GetPosition());
    if (fields.limitTurn) {
      // NaN, infinite or reversed stops are dropped with a warning; the pin is still made, just
      // without limits.
      const bool valid =
          std::isfinite(fields.turnMin) && std::isfinite(fields.turnMax) && fields.turnMin <= fields.turnMax;
      if (valid) {
        // The plane's turn may be the mirror of the world's (the ground), so the stops swap with the sign.
        const float a = glm::radians(axes_.Turn(fields.turnMin));
        const float b = glm::radians(axes_.Turn(fields.turnMax));
        pin.enableLimit = true;
        // With stops -10 and 40, a mirrored plane gives a = 10 and b = -40 (in degrees); Box2D
        // needs the lower one first, so the limits become -40 and 10.
        pin.lowerAngle = std::min(a, b);
        pin.upperAngle = std::max(a, b);
      } else {
        LogWarning("physics: " + slot.rigidBody->Describe() + " turns between " + Number(fields.turnMin) + " and " +
                   Number(fields.turnMax) + " degrees; turning freely");
      }
    }
    slot.lock = box2d_.CreateJoint(&pin);
    return;
  }
  // A wheel joint without a spring keeps the body on a line and lets it turn.
  b2WheelJointDef rail;
  // The axis is the free direction: with x frozen the body may slide along (0, 1), with y frozen
  // along (1, 0).
  rail.Initialize(anchor_, &body, body.GetPosition(), fields.freezePositionX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
  slot.lock = box2d_.CreateJoint(&rail);
}

// Puts the body at slot.seen, which the caller must have updated first. Its velocity is left as it
// was.
void Simulation::Teleport(BodySlot& slot) {
  b2Body& body = *slot.body;
  body.SetTransform(ToBox2D(glm::vec2(slot.seen.position)), AngleOf(slot.seen.rotation));
  WakeTouching(body);
  if (body.GetType() != b2_staticBody) body.SetAwake(true);
  // The old joint still refers to the former place and would pull the body back there.
  if (slot.lock) Lock(slot);
}

// Makes settings changed just before a call count for that call. A pending body is built first,
// together with whatever else is queued; then changed fields are applied, and a changed mass is
// settled before the caller can use it.
b2Body* Simulation::BodyOf(const RigidBody& body) {
  if (!body.slot_) return nullptr;
  Simulation& simulation = *body.slot_->simulation;
  if (body.slot_->pending) simulation.SyncStructure();
  BodySlot& slot = *body.slot_;
  if (!slot.body) return nullptr;
  simulation.ApplyFields(slot, false);
  if (slot.massDirty) simulation.SyncStructure();
  return slot.body;
}

// A slot is in movers_ exactly while a move or a turn is waiting, hence the test before adding it.
// A second call before the step replaces the target.
void Simulation::MoveTo(BodySlot& slot, b2Vec2 position) {
  if (!slot.moveTo && !slot.turnTo) movers_.push_back(&slot);
  slot.moveTo = position;
}

void Simulation::TurnTo(BodySlot& slot, float angle) {
  if (!slot.moveTo && !slot.turnTo) movers_.push_back(&slot);
  slot.turnTo = angle;
}

// ---- stepping --------------------------------------------------------------------------------------------

glm::vec3 Simulation::gravity() const { return axes_.Swap(glm::vec3(FromBox2D(box2d_.GetGravity()), 0.0f)); }

// The component off the plane is dropped, as Box2D has just two axes.
void Simulation::SetGravity(const glm::vec3& gravity) {
  box2d_.SetGravity(ToBox2D(glm::vec2(axes_.Swap(gravity))));
  // Sleeping bodies would not notice.
  for (b2Body* body = box2d_.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void Simulation::SetLayerCollision(int layerA, int layerB, bool collide) {
  contacts_.SetLayerCollision(layerA, layerB, collide);
  // Box2D looks at the filter again only for contacts of refiltered fixtures, and only on awake bodies.
  for (const auto& slot : colliders_) {
    // With layers 3 and 5 changed, a collider on layer 4 is skipped. One without fixtures may have
    // no body yet, so it must not reach the lines below.
    if ((slot->layer != layerA && slot->layer != layerB) || slot->fixtures.empty()) continue;
    for (b2Fixture* fixture : slot->fixtures) fixture->Refilter();
    slot->body->body->SetAwake(true);
  }
}

void Simulation::SyncScene() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& slot = *bodies_[i];
    if (!slot.body) continue;
    if (slot.rigidBody) ApplyFields(slot, false);
    // A transform nobody has touched since it was last read stands where it was seen.
    const Transform& transform = slot.object->transform();
    bool moved = false;
    // A cheap test first, then the full comparison: a transform written with its old values is not
    // teleported, and renewing seenAt spares the comparison next time.
    if (transform.ChangedSince(slot.seenAt)) {
      const Pose pose = Pose::Of(transform, axes_);
      moved = !(pose == slot.seen);
      if (moved) {
        slot.seen = pose;
        Teleport(slot);
      }
      slot.seenAt = Transform::Now();
    }
    for (ColliderSlot* collider : slot.colliders) Check(*collider, moved);
    // Recorded after a possible teleport has woken the body and before Box2D runs, so WriteBack
    // can still tell which bodies were awake if they fall asleep during the step.
    slot.awakeBeforeStep = slot.body->IsAwake();
  }
}

// Turns the waiting targets into motion. Dynamic bodies jump; kinematic ones get the speed that
// covers the distance within the step, so Box2D sees them moving and lets them push.
void Simulation::BeginMoves(float seconds) {
  for (BodySlot* slot : movers_) {
    b2Body& body = *slot->body;
    if (body.GetType() != b2_kinematicBody) {
      // A target that was not given falls back to the present value, so a pure turn does not move
      // the body.
      body.SetTransform(slot->moveTo.value_or(body.GetPosition()), slot->turnTo.value_or(body.GetAngle()));
      WakeTouching(body);
      body.SetAwake(true);
      continue;
    }
    // Box2D clamps what a body may travel in one step; a move beyond that is a teleport.
    const float steps = static_cast<float>(settings_.substeps);
    const b2Vec2 shift = slot->moveTo ? *slot->moveTo - body.GetPosition() : b2Vec2(0.0f, 0.0f);
    // Takes the shorter way round: from 10 to 350 degrees the difference of 340 becomes -20.
    const float turn = slot->turnTo ? std::remainder(*slot->turnTo - body.GetAngle(), 2.0f * b2_pi) : 0.0f;
    if (shift.Length() > b2_maxTranslation * steps || std::abs(turn) > b2_maxRotation * steps) {
      body.SetTransform(body.GetPosition() + shift, body.GetAngle() + turn);
      WakeTouching(body);
      // No velocity has been saved on this path, so the targets are cleared to keep EndMoves from
      // restoring an old one.
      slot->moveTo.reset();
      slot->turnTo.reset();
      continue;
    }
    slot->restVelocity = body.GetLinearVelocity();
    slot->restAngularVelocity = body.GetAngularVelocity();
    // Divides by the whole step, not a substep, as the speed lasts through all of them: 0.5 units
    // in 0.02 s gives 25 units per second.
    if (slot->moveTo) body.SetLinearVelocity((1.0f / seconds) * shift);
    if (slot->turnTo) body.SetAngularVelocity(turn / seconds);
    body.SetAwake(true);
  }
}

// Finds the speeds that decide how finely to cut the step. Runs after BeginMoves so that the
// speeds of kinematic moves count as well.
int Simulation::SubstepsFor(float seconds) const {
  float fastest = 0.0f;
  float fastestNotRound = 0.0f;
  for (const auto& owned : bodies_) {
    const BodySlot& slot = *owned;
    if (!slot.rigidBody || !slot.body || !slot.body->IsAwake()) continue;
    // An upper bound for the fastest point of the shape: moving at 3 and turning at 4 rad/s with a
    // reach of 0.5 gives 5. Circles add no reach, so the spin of a ball does not count.
    const float speed =
        slot.body->GetLinearVelocity().Length() + std::abs(slot.body->GetAngularVelocity()) * slot.reach;
    fastest = std::max(fastest, speed);
    if (slot.reach > 0.0f) fastestNotRound = std::max(fastestNotRound, speed);
  }
  return physics_detail::SubstepsFor(settings_, seconds, fastest, fastestNotRound);
}

// Gives kinematic bodies back the velocity they had before the move; otherwise they would carry on
// past the target in the next step. Only the part that was driven is restored.
void Simulation::EndMoves() {
  for (BodySlot* slot : movers_) {
    b2Body& body = *slot->body;
    if (body.GetType() == b2_kinematicBody) {
      if (slot->moveTo) body.SetLinearVelocity(slot->restVelocity);
      if (slot->turnTo) body.SetAngularVelocity(slot->restAngularVelocity);
    }
    slot->moveTo.reset();
    slot->turnTo.reset();
  }
  movers_.clear();
}

void Simulation::WriteBack() {
  for (const auto& owned : bodies_) {
    BodySlot& slot = *owned;
    // A body that fell asleep during the step still moved in it.
    if (!slot.rigidBody || !slot.body || !(slot.awakeBeforeStep || slot.body->IsAwake())) continue;
    const b2Body& body = *slot.body;
    Transform& transform = slot.object->transform();
    const glm::vec2 position = FromBox2D(body.GetPosition());
    // Box2D knows nothing of the depth, so it is taken from the last seen pose.
    transform.SetPosition(axes_.Swap(glm::vec3(position, slot.seen.position.z)));
    const glm::quat& rotation = slot.seen.rotation;
    // True while the object's z axis leans less than about a quarter of a degree from the plane's
    // normal.
    if ((rotation * glm::vec3(0.0f, 0.0f, 1.0f)).z > 0.99999f) {
      // Turned about the plane's normal only: the Euler angles say exactly that.
      const glm::vec3 euler = axes_.EulerOf(WrapDegrees(axes_.Turn(glm::degrees(body.GetAngle()))));
      if (!axes_.ground && !transform.parent()) {
        transform.SetLocalRotation(TurnAboutZ(body.GetTransform().q), euler);
      } else {
        transform.SetEulerAngles(euler);
      }
    } else {
      // For a tilted object only the turn since the last seen pose is added. Multiplying from the
      // left turns it about the plane's normal and leaves the tilt intact.
      const float turn = body.GetAngle() - AngleOf(rotation);
      transform.SetRotation(axes_.Swap(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * rotation));
    }
    // Read back instead of taken from the values written: conversion through parents and Euler
    // angles can round, and a difference of one bit would be a teleport at the next step.
    slot.seen = Pose::Of(transform, axes_);
    slot.seenAt = Transform::Now();
  }
}

void Simulation::Step(float seconds) {
  // Written as a negation so that NaN is rejected along with zero and negative times.
  if (!(seconds > 0.0f)) return;
  // The order matters: changes in the scene may queue slots, which the sync then builds, and moves
  // need finished bodies to act on.
  SyncScene();
  SyncStructure();
  BeginMoves(seconds);
  const int substeps = SubstepsFor(seconds);
  const float substep = seconds / static_cast<float>(substeps);
  box2dMilliseconds_ = 0.0f;
  for (int i = 0; i < substeps; ++i) {
    box2d_.Step(substep, settings_.velocityIterations, settings_.positionIterations);
    box2dMilliseconds_ += box2d_.GetProfile().step;
  }
  box2d_.ClearForces();
  // Given the full step time and run before EndMoves, while kinematic bodies still have the speed
  // of their move.
  restRule_.Apply(box2d_, seconds);
  EndMoves();
  WriteBack();
  // Comes last, when the transforms already show the result of the step and no move is waiting.
  contacts_.Deliver();
}

}  // namespace engine::physics_detail
