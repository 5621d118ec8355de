#include "engine/physics/simulation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box2d_units.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cross_section.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::physics_detail {
namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool SameMatrix(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0; }

// Placements recomputed after a body moved differ from the built ones by rounding alone unless something in the
// hierarchy really changed.
bool NearMatrix(const glm::mat4& a, const glm::mat4& b) {
  float largest = 1.0f;
  float difference = 0.0f;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      largest = std::max(largest, std::abs(a[c][r]));
      difference = std::max(difference, std::abs(a[c][r] - b[c][r]));
    }
  }
  return difference <= 1e-5f * largest;
}

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

bool Valid(float value, float low) { return std::isfinite(value) && value >= low; }

std::string Number(float value) {
  std::string text = std::to_string(value);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// ---- fields ----------------------------------------------------------------------------------------------

BodyFields BodyFields::Of(const RigidBody& body) {
  return {body.mass,     body.isKinematic,    body.useGravity,      body.drag,           body.angularDrag,
          body.isBullet, body.freezeRotation, body.freezePositionX, body.freezePositionY};
}

bool BodyFields::operator==(const BodyFields& other) const {
  return SameBits(mass, other.mass) && isKinematic == other.isKinematic && useGravity == other.useGravity &&
         SameBits(drag, other.drag) && SameBits(angularDrag, other.angularDrag) && isBullet == other.isBullet &&
         freezeRotation == other.freezeRotation && freezePositionX == other.freezePositionX &&
         freezePositionY == other.freezePositionY;
}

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
  return false;
}

// ---- helpers ---------------------------------------------------------------------------------------------

void WakeTouching(b2Body& body) {
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

float AngleOf(const glm::mat4& localToWorld) {
  const glm::vec3 x(localToWorld[0]);
  if (x.x * x.x + x.y * x.y > 1e-12f * glm::dot(x, x)) return std::atan2(x.y, x.x);
  // The x axis points along z: the y axis still shows the turn.
  const glm::vec3 y(localToWorld[1]);
  return std::atan2(-y.x, y.y);
}

int LayerOf(const Collider& collider) {
  const int layer = collider.object().layer();
  return layer >= 0 && layer < kLayerCount ? layer : 0;
}

// ---- lifetime --------------------------------------------------------------------------------------------

Simulation::Simulation(World& world, const PhysicsSettings& settings)
    : world_(world), settings_(settings), contacts_(settings.planeDepth), box2d_(ToBox2D({0.0f, -9.81f})) {
  if (settings_.velocityIterations < 1 || settings_.positionIterations < 1 || settings_.substeps < 1) {
    LogWarning("physics: iterations and substeps must be at least 1 (got " +
               std::to_string(settings_.velocityIterations) + ", " + std::to_string(settings_.positionIterations) +
               ", " + std::to_string(settings_.substeps) + "); using 1 where they are not");
    settings_.velocityIterations = std::max(1, settings_.velocityIterations);
    settings_.positionIterations = std::max(1, settings_.positionIterations);
    settings_.substeps = std::max(1, settings_.substeps);
  }
  box2d_.SetContactFilter(&contacts_);
  box2d_.SetContactListener(&contacts_);
  box2d_.SetAllowSleeping(true);
  box2d_.SetContinuousPhysics(settings_.continuous);
  b2BodyDef anchor;
  anchor_ = box2d_.CreateBody(&anchor);
}

Simulation::~Simulation() {
  // Box2D's world goes with this; the components keep their state and stop being simulated.
  for (const auto& slot : colliders_) slot->collider->slot_ = nullptr;
  for (const auto& slot : bodies_) {
    RigidBody* rigidBody = slot->rigidBody;
    if (!rigidBody) continue;
    if (slot->body) {
      rigidBody->velocity_ = glm::vec3(FromBox2D(slot->body->GetLinearVelocity()), 0.0f);
      rigidBody->angularVelocity_ = glm::degrees(slot->body->GetAngularVelocity());
    }
    rigidBody->slot_ = nullptr;
  }
}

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

void Simulation::RemoveBodySlot(BodySlot& slot) {
  if (slot.pending) std::erase(pendingBodies_, &slot);
  if (slot.massDirty) std::erase(massPending_, &slot);
  if (slot.moveTo || slot.turnTo) std::erase(movers_, &slot);
  const std::size_t index = slot.index;
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
}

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
    body.velocity_ = glm::vec3(FromBox2D(slot->body->GetLinearVelocity()), 0.0f);
    body.angularVelocity_ = glm::degrees(slot->body->GetAngularVelocity());
  }
  DestroyBody(*slot);
  RemoveBodySlot(*slot);
  body.slot_ = nullptr;
}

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
  if (slot->pending) std::erase(pendingColliders_, slot);
  Detach(*slot);
  collider.slot_ = nullptr;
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
    std::vector<BodySlot*> bodies;
    bodies.swap(pendingBodies_);
    for (BodySlot* slot : bodies) {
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
  std::vector<BodySlot*> masses;
  masses.swap(massPending_);
  for (BodySlot* slot : masses) {
    slot->massDirty = false;
    ApplyMass(*slot);
  }
}

void Simulation::BuildBody(BodySlot& slot) {
  RigidBody& rigidBody = *slot.rigidBody;
  slot.seen = slot.object->transform().localToWorld();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToBox2D(glm::vec2(slot.seen[3]));
  def.angle = AngleOf(slot.seen);
  def.linearVelocity = ToBox2D(glm::vec2(rigidBody.velocity_));
  def.angularVelocity = glm::radians(rigidBody.angularVelocity_);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  slot.body = box2d_.CreateBody(&def);
  ApplyFields(slot, true);
  // Colliders below that now belong to this body move over to it.
  for (Collider* collider : slot.object->GetComponentsInChildren<Collider>()) {
    if (collider->slot_ && OwnerOf(*collider) == &slot) Queue(*collider->slot_);
  }
}

void Simulation::BuildStaticBody(BodySlot& slot) {
  slot.seen = slot.object->transform().localToWorld();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToBox2D(glm::vec2(slot.seen[3]));
  def.angle = AngleOf(slot.seen);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  slot.body = box2d_.CreateBody(&def);
}

void Simulation::DestroyBody(BodySlot& slot) {
  for (ColliderSlot* collider : slot.colliders) {
    // Box2D destroys the fixtures with the body.
    collider->fixtures.clear();
    collider->body = nullptr;
    Queue(*collider);
  }
  slot.colliders.clear();
  if (!slot.body) return;
  WakeTouching(*slot.body);
  slot.lock = nullptr;  // Box2D destroys joints with their bodies
  box2d_.DestroyBody(slot.body);
  slot.body = nullptr;
}

void Simulation::ApplyFields(BodySlot& slot, bool all) {
  const BodyFields fields = BodyFields::Of(*slot.rigidBody);
  if (!all && fields == slot.applied) return;
  const BodyFields before = slot.applied;
  slot.applied = fields;
  b2Body& body = *slot.body;
  const std::string who = slot.rigidBody->Describe();

  const b2BodyType type = fields.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  if (body.GetType() != type) {
    WakeTouching(body);
    body.SetType(type);
    // A body made kinematic is frozen where it is, not sent on at its last speed.
    if (type == b2_kinematicBody) {
      body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      body.SetAngularVelocity(0.0f);
    }
  }
  body.SetGravityScale(fields.useGravity ? 1.0f : 0.0f);
  if (all || !SameBits(fields.drag, before.drag)) {
    if (!Valid(fields.drag, 0.0f)) LogWarning("physics: " + who + " has drag " + Number(fields.drag) + "; using 0");
    body.SetLinearDamping(Valid(fields.drag, 0.0f) ? fields.drag : 0.0f);
  }
  if (all || !SameBits(fields.angularDrag, before.angularDrag)) {
    if (!Valid(fields.angularDrag, 0.0f))
      LogWarning("physics: " + who + " has angular drag " + Number(fields.angularDrag) + "; using 0");
    body.SetAngularDamping(Valid(fields.angularDrag, 0.0f) ? fields.angularDrag : 0.0f);
  }
  body.SetBullet(fields.isBullet);
  body.SetFixedRotation(fields.freezeRotation);
  if (all || !SameBits(fields.mass, before.mass)) {
    const bool valid = std::isfinite(fields.mass) && fields.mass > 0.0f;
    if (!valid) LogWarning("physics: " + who + " has mass " + Number(fields.mass) + "; using 1");
    slot.mass = valid ? fields.mass : 1.0f;
  }
  if (all || fields.freezePositionX != before.freezePositionX || fields.freezePositionY != before.freezePositionY)
    Lock(slot);
  // Box2D resets the mass on a change of type or of fixed rotation; ours is set anew either way.
  MarkMass(slot);
  body.SetAwake(true);
}

void Simulation::MarkMass(BodySlot& slot) {
  if (slot.massDirty) return;
  slot.massDirty = true;
  massPending_.push_back(&slot);
}

void Simulation::ApplyMass(BodySlot& slot) {
  b2Body& body = *slot.body;
  if (body.GetType() != b2_dynamicBody) {
    body.ResetMassData();
    return;
  }
  // The mass is the body's own; the shapes only say how it is spread.
  float area = 0.0f;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (fixture->IsSensor()) continue;
    b2MassData unit;
    fixture->GetShape()->ComputeMass(&unit, 1.0f);
    area += unit.mass;
  }
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    fixture->SetDensity(fixture->IsSensor() || area <= 0.0f ? 0.0f : slot.mass / area);
  body.ResetMassData();
  if (area <= 0.0f) {
    b2MassData data;
    data.mass = slot.mass;
    data.center.SetZero();
    data.I = 0.0f;
    body.SetMassData(&data);
  }
}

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
    slot.lock = box2d_.CreateJoint(&pin);
    return;
  }
  // A wheel joint without a spring keeps the body on a line and lets it turn.
  b2WheelJointDef rail;
  rail.Initialize(anchor_, &body, body.GetPosition(), fields.freezePositionX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
  slot.lock = box2d_.CreateJoint(&rail);
}

void Simulation::Teleport(BodySlot& slot) {
  b2Body& body = *slot.body;
  body.SetTransform(ToBox2D(glm::vec2(slot.seen[3])), AngleOf(slot.seen));
  WakeTouching(body);
  if (body.GetType() != b2_staticBody) body.SetAwake(true);
  if (slot.lock) Lock(slot);
}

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

void Simulation::MoveTo(BodySlot& slot, b2Vec2 position) {
  if (!slot.moveTo && !slot.turnTo) movers_.push_back(&slot);
  slot.moveTo = position;
}

void Simulation::TurnTo(BodySlot& slot, float angle) {
  if (!slot.moveTo && !slot.turnTo) movers_.push_back(&slot);
  slot.turnTo = angle;
}

// ---- colliders -------------------------------------------------------------------------------------------

BodySlot* Simulation::OwnerOf(const Collider& collider) const {
  for (const SceneObject* object = &collider.object(); object; object = object->parent()) {
    for (const auto& component : object->components()) {
      const auto* rigidBody = dynamic_cast<const RigidBody*>(component.get());
      if (rigidBody && rigidBody->slot_) return rigidBody->slot_;
    }
  }
  return nullptr;
}

void Simulation::Queue(ColliderSlot& slot) {
  if (slot.pending) return;
  slot.pending = true;
  pendingColliders_.push_back(&slot);
}

void Simulation::Place(ColliderSlot& slot) {
  BodySlot* owner = OwnerOf(*slot.collider);
  const bool staysStatic = !owner && slot.body && !slot.body->rigidBody;
  if (slot.body && (slot.body == owner || staysStatic)) {
    BuildFixtures(slot);
    return;
  }
  Detach(slot);
  if (!owner) {
    owner = &AddBodySlot(nullptr, slot.collider->object());
    BuildStaticBody(*owner);
  }
  slot.body = owner;
  owner->colliders.push_back(&slot);
  BuildFixtures(slot);
}

void Simulation::Detach(ColliderSlot& slot) {
  BodySlot* body = slot.body;
  if (!body) return;
  DestroyFixtures(slot);
  std::erase(body->colliders, &slot);
  slot.body = nullptr;
  if (body->rigidBody) {
    MarkMass(*body);
    return;
  }
  DestroyBody(*body);
  RemoveBodySlot(*body);
}

void Simulation::DestroyFixtures(ColliderSlot& slot) {
  if (slot.fixtures.empty()) return;
  b2Body& body = *slot.body->body;
  WakeTouching(body);
  for (b2Fixture* fixture : slot.fixtures) body.DestroyFixture(fixture);
  slot.fixtures.clear();
}

void Simulation::ReadLayer(ColliderSlot& slot) {
  const int raw = slot.collider->object().layer();
  slot.layer = LayerOf(*slot.collider);
  if (slot.layer != raw && raw != slot.rawLayer)
    LogWarning("physics: " + slot.collider->Describe() + " is on layer " + std::to_string(raw) +
               ", outside 0-31; it acts on layer 0");
  slot.rawLayer = raw;
}

void Simulation::TracePath(ColliderSlot& slot) {
  slot.path.clear();
  slot.pathMatrix = glm::mat4(1.0f);
  const SceneObject& own = slot.collider->object();
  if (!slot.body->rigidBody) {
    for (const SceneObject* object = own.parent(); object; object = object->parent()) slot.path.push_back(object);
    return;
  }
  for (const SceneObject* object = &own; object != slot.body->object; object = object->parent())
    slot.path.push_back(object);
  for (auto it = slot.path.rbegin(); it != slot.path.rend(); ++it)
    slot.pathMatrix = slot.pathMatrix * LocalMatrix((*it)->transform());
}

bool Simulation::PathHolds(const ColliderSlot& slot) const {
  const SceneObject& own = slot.collider->object();
  if (!slot.body->rigidBody) {
    const SceneObject* object = own.parent();
    for (const SceneObject* expected : slot.path) {
      if (object != expected) return false;
      object = object->parent();
    }
    return object == nullptr;
  }
  if (slot.path.empty()) return true;
  glm::mat4 matrix(1.0f);
  for (std::size_t i = slot.path.size(); i-- > 0;) {
    const SceneObject* above = i + 1 < slot.path.size() ? slot.path[i + 1] : slot.body->object;
    if (slot.path[i]->parent() != above) return false;
    matrix = matrix * LocalMatrix(slot.path[i]->transform());
  }
  return SameMatrix(matrix, slot.pathMatrix);
}

glm::mat4 Simulation::FrameOf(const BodySlot& slot, const glm::mat4& localToWorld) const {
  const float depth = slot.rigidBody ? localToWorld[3].z : settings_.planeDepth;
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(localToWorld[3].x, localToWorld[3].y, depth));
  return glm::rotate(at, AngleOf(localToWorld), glm::vec3(0.0f, 0.0f, 1.0f));
}

void Simulation::BuildFixtures(ColliderSlot& slot) {
  DestroyFixtures(slot);
  BodySlot& body = *slot.body;
  Collider& collider = *slot.collider;
  slot.built = ColliderFields::Of(collider);
  ReadLayer(slot);
  TracePath(slot);
  // Relative to the body object's transform as it is now, which the body reaches at the next step if it was
  // moved by hand in between.
  const glm::mat4 frame = FrameOf(body, body.object->transform().localToWorld());
  slot.placement = glm::inverse(frame) * collider.transform().localToWorld();
  const Section section = CutSection(collider, slot.placement, body.rigidBody == nullptr);

  if (!section.problem.empty() || section.empty()) {
    if (!slot.reported) {
      if (!section.problem.empty()) {
        LogWarning("physics: " + collider.Describe() + " " + section.problem);
      } else {
        Log(LogLevel::Debug, "physics: " + collider.Describe() + " does not reach the plane; it collides with nothing");
      }
    }
    slot.reported = true;
  } else {
    slot.reported = false;
  }

  static const PhysicsMaterial kDefaultMaterial;
  const PhysicsMaterial& material = slot.built.material ? *slot.built.material : kDefaultMaterial;
  b2FixtureDef def;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  def.isSensor = slot.built.isTrigger;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.density = 0.0f;  // set with the body's mass, once all its fixtures are there
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    slot.fixtures.push_back(body.body->CreateFixture(&def));
  };
  for (const b2CircleShape& shape : section.circles) add(shape);
  for (const b2PolygonShape& shape : section.polygons) add(shape);
  for (const b2EdgeShape& shape : section.edges) add(shape);
  if (body.rigidBody) MarkMass(body);
}

void Simulation::Check(ColliderSlot& slot, bool bodyMoved) {
  if (slot.pending) return;
  Collider& collider = *slot.collider;
  if (!slot.built.Matches(collider) || !PathHolds(slot)) {
    Queue(slot);
    return;
  }
  if (collider.object().layer() != slot.rawLayer) {
    ReadLayer(slot);
    for (b2Fixture* fixture : slot.fixtures) fixture->Refilter();
    slot.body->body->SetAwake(true);
    WakeTouching(*slot.body->body);
  }
  if (bodyMoved) {
    const glm::mat4 frame = FrameOf(*slot.body, slot.body->seen);
    if (!NearMatrix(glm::inverse(frame) * collider.transform().localToWorld(), slot.placement)) Queue(slot);
  }
}

// ---- stepping --------------------------------------------------------------------------------------------

glm::vec3 Simulation::gravity() const { return glm::vec3(FromBox2D(box2d_.GetGravity()), 0.0f); }

void Simulation::SetGravity(const glm::vec3& gravity) {
  box2d_.SetGravity(ToBox2D(glm::vec2(gravity)));
  // Sleeping bodies would not notice.
  for (b2Body* body = box2d_.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void Simulation::SetLayerCollision(int layerA, int layerB, bool collide) {
  contacts_.SetLayerCollision(layerA, layerB, collide);
  // Box2D looks at the filter again only for contacts of refiltered fixtures, and only on awake bodies.
  for (const auto& slot : colliders_) {
    if ((slot->layer != layerA && slot->layer != layerB) || slot->fixtures.empty()) continue;
    for (b2Fixture* fixture : slot->fixtures) fixture->Refilter();
    slot->body->body->SetAwake(true);
    WakeTouching(*slot->body->body);
  }
}

void Simulation::SyncScene() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& slot = *bodies_[i];
    if (!slot.body) continue;
    if (slot.rigidBody) ApplyFields(slot, false);
    const glm::mat4 localToWorld = slot.object->transform().localToWorld();
    const bool moved = !SameMatrix(localToWorld, slot.seen);
    if (moved) {
      slot.seen = localToWorld;
      Teleport(slot);
    }
    for (ColliderSlot* collider : slot.colliders) Check(*collider, moved);
    slot.awakeBeforeStep = slot.body->IsAwake();
  }
}

void Simulation::BeginMoves(float seconds) {
  for (BodySlot* slot : movers_) {
    b2Body& body = *slot->body;
    if (body.GetType() != b2_kinematicBody) {
      body.SetTransform(slot->moveTo.value_or(body.GetPosition()), slot->turnTo.value_or(body.GetAngle()));
      WakeTouching(body);
      body.SetAwake(true);
      continue;
    }
    // Box2D clamps what a body may travel in one step; a move beyond that is a teleport.
    const float steps = static_cast<float>(settings_.substeps);
    const b2Vec2 shift = slot->moveTo ? *slot->moveTo - body.GetPosition() : b2Vec2(0.0f, 0.0f);
    const float turn = slot->turnTo ? std::remainder(*slot->turnTo - body.GetAngle(), 2.0f * b2_pi) : 0.0f;
    if (shift.Length() > b2_maxTranslation * steps || std::abs(turn) > b2_maxRotation * steps) {
      body.SetTransform(body.GetPosition() + shift, body.GetAngle() + turn);
      WakeTouching(body);
      slot->moveTo.reset();
      slot->turnTo.reset();
      continue;
    }
    slot->restVelocity = body.GetLinearVelocity();
    slot->restAngularVelocity = body.GetAngularVelocity();
    if (slot->moveTo) body.SetLinearVelocity((1.0f / seconds) * shift);
    if (slot->turnTo) body.SetAngularVelocity(turn / seconds);
    body.SetAwake(true);
  }
}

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
    transform.SetPosition(glm::vec3(position, slot.seen[3].z));
    const glm::quat rotation = transform.rotation();
    if ((rotation * glm::vec3(0.0f, 0.0f, 1.0f)).z > 0.99999f) {
      // Turned about z only: the Euler angles say exactly that.
      transform.SetEulerAngles(glm::vec3(0.0f, 0.0f, WrapDegrees(glm::degrees(body.GetAngle()))));
    } else {
      const float turn = body.GetAngle() - AngleOf(slot.seen);
      transform.SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * rotation);
    }
    slot.seen = transform.localToWorld();
  }
}

void Simulation::Step(float seconds) {
  if (!(seconds > 0.0f)) return;
  SyncScene();
  SyncStructure();
  BeginMoves(seconds);
  const float substep = seconds / static_cast<float>(settings_.substeps);
  for (int i = 0; i < settings_.substeps; ++i)
    box2d_.Step(substep, settings_.velocityIterations, settings_.positionIterations);
  EndMoves();
  WriteBack();
  contacts_.Deliver();
}

}  // namespace engine::physics_detail
