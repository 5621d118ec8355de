#pragma once
// Internal to engine/physics: the Box2D world behind a PhysicsWorld, and the slots that tie rigid bodies and
// colliders to their Box2D bodies and fixtures.

#include <box2d/box2d.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_axes.h"
#include "engine/physics/rest_rule.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
class Transform;
struct Mesh;
}  // namespace engine

namespace engine::physics_detail {

struct BodySlot;

// A rigid body's fields as last handed to Box2D. Floats compare by their bits, so that a NaN is seen (and
// reported) once rather than at every step.
struct BodyFields {
  float mass = 0.0f;
  bool isKinematic = false;
  bool useGravity = false;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool isBullet = false;
  bool freezeRotation = false;
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool limitTurn = false;
  float turnMin = 0.0f;
  float turnMax = 0.0f;

  static BodyFields Of(const RigidBody& body);
  bool operator==(const BodyFields& other) const;
  bool Matches(const RigidBody& body) const;  // *this == Of(body), without the copy
};

// A collider's fields as last cut into fixtures. The shared pointers keep what was built from alive, so that a
// new mesh or material can never be mistaken for the old one at the same address.
struct ColliderFields {
  bool isTrigger = false;
  std::shared_ptr<const PhysicsMaterial> material;
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  float radius = 0.0f;
  std::shared_ptr<const Mesh> mesh;
  bool convex = false;

  static ColliderFields Of(const Collider& collider);
  bool Matches(const Collider& collider) const;
};

class Simulation;

struct ColliderSlot {
  Simulation* simulation = nullptr;
  Collider* collider = nullptr;
  BodySlot* body = nullptr;  // null until placed
  std::vector<b2Fixture*> fixtures;
  ColliderFields built;
  glm::mat4 placement{1.0f};  // the collider's local space in its body's frame, as built
  // From the collider's object up: for a collider under a rigid body the objects below the body's object, with
  // their product of local matrices (a change means a rebuild); for a static one every ancestor (a change means
  // it may now belong to a rigid body).
  std::vector<const SceneObject*> path;
  glm::mat4 pathMatrix{1.0f};
  int layer = 0;                                   // the one it acts on
  int rawLayer = std::numeric_limits<int>::min();  // its object's, as last read
  std::size_t index = 0;                           // in Simulation::colliders_
  bool pending = false;
  bool reported = false;  // a problem with its shape has been logged since it was last built cleanly
};

// Where an object stands in the world, as its transform reports it: compared whole every step, so that any
// change made by hand is seen, at the cost of a few reads for a root object.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  // In plane coordinates.
  static Pose Of(const Transform& transform, const PlaneAxes& axes);
  bool operator==(const Pose& other) const;
};

struct BodySlot {
  Simulation* simulation = nullptr;
  RigidBody* rigidBody = nullptr;  // null: the static body of a single collider
  SceneObject* object = nullptr;   // whose transform places the body
  b2Body* body = nullptr;          // null until built
  std::vector<ColliderSlot*> colliders;
  Pose seen;                 // the object's pose as last read or written
  std::uint64_t seenAt = 0;  // Transform::Now() then
  BodyFields applied;
  b2Joint* lock = nullptr;  // holds frozen position axes
  std::size_t index = 0;    // in Simulation::bodies_
  float mass = 1.0f;        // the applied mass, made valid
  float reach = 0.0f;       // how far (Box2D units) its shapes reach from its centre of mass, circles aside
  bool pending = false;
  bool massDirty = false;
  bool awakeBeforeStep = false;
  RestState rest;
  // A kinematic MovePosition / MoveRotation for the next step, and the velocity to return to after it.
  std::optional<b2Vec2> moveTo;
  std::optional<float> turnTo;
  b2Vec2 restVelocity{0.0f, 0.0f};
  float restAngularVelocity = 0.0f;
};

class Simulation {
 public:
  Simulation(World& world, const PhysicsSettings& settings);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  World& world() const { return world_; }
  const PhysicsSettings& settings() const { return settings_; }
  const PlaneAxes& axes() const { return axes_; }
  ContactTracker& contacts() { return contacts_; }

  // Components join when they are enabled on an active object and leave when that ends. Joining is built
  // lazily (settings are often made right after AddComponent); leaving takes effect at once.
  void Join(RigidBody& body);
  void Leave(RigidBody& body);
  void Join(Collider& collider);
  void Leave(Collider& collider);

  // Builds what joined since the last sync, so that queries and body calls see every enabled component.
  void SyncStructure();
  // The Box2D body of `body` with its current fields applied, or null when it is not simulated.
  static b2Body* BodyOf(const RigidBody& body);
  // MovePosition / MoveRotation for the next step (Box2D units, radians): kinematic bodies travel, others jump.
  void MoveTo(BodySlot& slot, b2Vec2 position);
  void TurnTo(BodySlot& slot, float angle);

  void Step(float seconds);
  float box2dMilliseconds() const { return box2dMilliseconds_; }

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void SetLayerCollision(int layerA, int layerB, bool collide);

  // Queries (queries.cpp). Collider pointers are valid until the scene changes.
  std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  LayerMask layerMask, TriggerQuery triggers, bool all);
  std::vector<Collider*> OverlapPoint(const glm::vec3& point, LayerMask layerMask, TriggerQuery triggers);
  std::vector<Collider*> OverlapCircle(const glm::vec3& center, float radius, LayerMask layerMask,
                                       TriggerQuery triggers);

 private:
  BodySlot& AddBodySlot(RigidBody* rigidBody, SceneObject& object);
  void RemoveBodySlot(BodySlot& slot);
  void BuildBody(BodySlot& slot);
  void BuildStaticBody(BodySlot& slot);
  void DestroyBody(BodySlot& slot);
  void ApplyFields(BodySlot& slot, bool all);
  void ApplyChangedFields(BodySlot& slot, bool all);
  void ApplyMass(BodySlot& slot);
  void Lock(BodySlot& slot);
  void Teleport(BodySlot& slot);
  void MarkMass(BodySlot& slot);

  void Queue(ColliderSlot& slot);
  void Place(ColliderSlot& slot);
  void Detach(ColliderSlot& slot);
  void BuildFixtures(ColliderSlot& slot);
  void DestroyFixtures(ColliderSlot& slot);
  void Check(ColliderSlot& slot, bool bodyMoved);
  bool PathHolds(const ColliderSlot& slot) const;
  void TracePath(ColliderSlot& slot);
  void ReadLayer(ColliderSlot& slot);
  BodySlot* OwnerOf(const Collider& collider) const;
  // A body's frame: its object's x, y and angle about z, at the object's depth or, for a static body, the plane's.
  glm::mat4 FrameOf(const BodySlot& slot, const Pose& pose) const;

  // The parts of a step, in order.
  void SyncScene();
  void BeginMoves(float seconds);
  int SubstepsFor(float seconds) const;
  void EndMoves();
  void WriteBack();

  World& world_;
  PhysicsSettings settings_;
  PlaneAxes axes_;
  ContactTracker contacts_;
  b2World box2d_;
  RestRule restRule_;
  b2Body* anchor_ = nullptr;  // static and shapeless: the other end of position locks
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<BodySlot*> pendingBodies_;
  std::vector<ColliderSlot*> pendingColliders_;
  std::vector<BodySlot*> massPending_;
  std::vector<BodySlot*> movers_;
  float box2dMilliseconds_ = 0.0f;  // Box2D's own profile of the last step
};

// The layer a collider acts on: its object's, or 0 when that is outside 0-31.
int LayerOf(const Collider& collider);

// Box2D 2.4 reads user data through a non-const accessor only.
inline ColliderSlot& SlotOf(const b2Fixture& fixture) {
  return *reinterpret_cast<ColliderSlot*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

}  // namespace engine::physics_detail
