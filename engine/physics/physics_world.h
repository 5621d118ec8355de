#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/services.h"

namespace engine {

class Collider;
class World;
namespace physics_detail {
class Simulation;
}

// A set of the 32 object layers, one bit per layer.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

enum class TriggerQuery { Include, Ignore };

// Solid contacts that began since the report was last taken: how many, and the hardest, by the speed at which
// the two sides closed in along the contact normal (world units per second).
struct ImpactReport {
  int count = 0;
  float strongestSpeed = 0.0f;
  glm::vec3 point{0.0f};
};

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the scene changes
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // the surface normal at the point, facing the ray
  float distance = 0.0f;   // from the ray's origin
};

// Which plane of the world the physics lies in. The course: x-y, seen from the front, gravity along it. The
// ground: x-z, seen from above, for bodies that move over a floor; gravity (along y) leaves it, and "up" rays
// (a runner's ground test, a camera's) meet the plane like camera rays meet the course.
enum class PhysicsPlane { Course, Ground };

// How the Box2D world is run; the defaults are what the game runs with.
struct PhysicsSettings {
  PhysicsPlane plane = PhysicsPlane::Course;
  // Where the plane lies along its normal (z for the course, y for the ground): where static colliders are cut
  // and rays from out of the plane land.
  float planeDepth = -0.18f;
  int velocityIterations = 8;
  int positionIterations = 3;
  // Box2D's continuous collision, which bullets need. Off: with thousands of balls Box2D 2.4 spends most of a step
  // looking for times of impact (6 to 9 times the cost of the step without), and sub-stepping does the job.
  bool continuous = false;
  // Box2D steps per fixed step: at least `substeps`, and more, up to maxSubsteps, while bodies move fast enough to
  // pass through a thin bar within one: the fastest body plus the fastest body that is not round (a bar, whose
  // ends also sweep as it turns) may close in by at most maxTravel world units per Box2D step. A ball of radius
  // 0.05 overlaps a bar 0.1 thick over 0.1 of its travel, and leaves on the side where its centre lies. 0 keeps
  // the number of steps fixed.
  int substeps = 1;
  int maxSubsteps = 4;
  float maxTravel = 0.09f;
  // The rest rule: an island of touching bodies all slower than restSpeed (world units/s) and restAngularSpeed
  // (degrees/s) for restTime seconds goes to sleep, as Box2D's own sleep would with a tolerance we can choose
  // (its own is compiled into the library and never settles a pile of balls). restTime 0 leaves sleep to Box2D.
  float restSpeed = 0.1f;
  float restAngularSpeed = 90.0f;
  float restTime = 0.5f;
};

// The physics of one World: a Box2D world in the course plane. Constructing one installs it among the world's
// services (world.services().Get<PhysicsWorld>()) and plugs it into the world's stepPhysics hook; each fixed
// step then syncs the scene into Box2D, steps it, writes the bodies' poses back and delivers trigger and
// collision notifications. It simulates the components enabled after it is made, so make it right after its
// World. It may go before or after the World: destroyed first, the components it simulated simply stop being
// simulated.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const;
  const PhysicsSettings& settings() const;

  // World units per second squared; the part off the plane is ignored. Default (0, -9.81, 0).
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Which layers touch each other; every pair does by default. Queries do not use the matrix, only their mask.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // Ray tests. A ray lying in the plane is cast through the colliders' cross-sections; any other ray, as from a
  // camera, meets the plane and reports every collider under that point, all at the distance of the plane.
  // Rays starting inside a collider do not hit it.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include);
  // One hit per collider, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     LayerMask layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include);

  // Colliders whose cross-section holds the point (its part off the plane is ignored), or meets the circle. A particle
  // system finds what its particles touch with OverlapCircle and sends OnParticleCollision to both sides.
  std::vector<Collider*> OverlapPoint(const glm::vec3& point, LayerMask layerMask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Include);
  std::vector<Collider*> OverlapCircle(const glm::vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Include);

  // Impacts are gathered only while reporting is on (for the window's sounds), so nothing else pays for them.
  void SetImpactReporting(bool on);
  ImpactReport TakeImpacts();

  // One fixed step of `seconds`; the world's stepPhysics hook calls it after the FixedUpdate handlers.
  void Step(float seconds);
  // How long Box2D itself took over the last Step, by its own profile: benchmarks tell the engine's share apart.
  float box2dMilliseconds() const;

 private:
  friend class Collider;
  friend class RigidBody;

  std::unique_ptr<physics_detail::Simulation> simulation_;
  ServiceInstallation installation_;
};

}  // namespace engine
