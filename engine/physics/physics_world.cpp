/*
 * Forwards the public physics calls to a Simulation that this object owns, and ties that
 * simulation to a World. The constructor installs the object as a service and hooks its Step into
 * the world's fixed step; the destructor takes the hook out again. Little is decided here beyond
 * refusing bad layer numbers and reducing a ray test to its first hit.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/simulation.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Both layers must lie in 0 to 31; -1 or 32 is logged under the calling method's name, given in
// `what`, and refused.
bool ValidLayers(int layerA, int layerB, const char* what) {
  if (layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount) return true;
  LogError(std::string("physics: ") + what + " got layers " + std::to_string(layerA) + " and " +
           std::to_string(layerB) + "; layers are 0-31");
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : simulation_(std::make_unique<physics_detail::Simulation>(world, settings)) {
  // Tested before installing, so the first PhysicsWorld keeps the service and the hook. The second
  // leaves installation_ empty, which stops its destructor from clearing a hook that belongs to
  // the first.
  if (world.services().Get<PhysicsWorld>()) {
    LogError("physics: this world already has a PhysicsWorld; the new one is not plugged in and simulates nothing");
    return;
  }
  installation_ = world.services().Install(*this);
  // The hook holds a bare `this`, so it must not outlive the object.
  world.hooks().stepPhysics = [this](float seconds) { Step(seconds); };
}

PhysicsWorld::~PhysicsWorld() {
  // Not installed: never plugged in, or its world is gone already.
  if (installation_.installed()) world().hooks().stepPhysics = nullptr;
}

World& PhysicsWorld::world() const { return simulation_->world(); }
const PhysicsSettings& PhysicsWorld::settings() const { return simulation_->settings(); }

glm::vec3 PhysicsWorld::gravity() const { return simulation_->gravity(); }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { simulation_->SetGravity(gravity); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!ValidLayers(layerA, layerB, "SetLayerCollision")) return;
  simulation_->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  // A bad layer gives the same answer as a pair switched off; the log tells them apart.
  if (!ValidLayers(layerA, layerB, "LayersCollide")) return false;
  return simulation_->contacts().LayersCollide(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask layerMask, TriggerQuery triggers) {
  // The final false asks for the nearest hit alone, so the list holds at most one entry.
  std::vector<RaycastHit> hits = simulation_->CastRay(origin, direction, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask layerMask, TriggerQuery triggers) {
  return simulation_->CastRay(origin, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(const glm::vec3& point, LayerMask layerMask, TriggerQuery triggers) {
  return simulation_->OverlapPoint(point, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(const glm::vec3& center, float radius, LayerMask layerMask,
                                                   TriggerQuery triggers) {
  return simulation_->OverlapCircle(center, radius, layerMask, triggers);
}

void PhysicsWorld::Step(float seconds) { simulation_->Step(seconds); }

void PhysicsWorld::SetImpactReporting(bool on) { simulation_->contacts().SetImpactReporting(on); }
ImpactReport PhysicsWorld::TakeImpacts() { return simulation_->contacts().TakeImpacts(); }

float PhysicsWorld::box2dMilliseconds() const { return simulation_->box2dMilliseconds(); }

}  // namespace engine
