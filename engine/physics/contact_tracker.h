#pragma once
// Internal to engine/physics: filters Box2D contacts by layer, keeps count of which collider pairs touch, and
// after each step tells both sides what began and what ended.

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_axes.h"
#include "engine/physics/rest_rule.h"
#include "engine/scene/ref.h"

namespace engine::physics_detail {

// One coefficient of a touching pair of materials.
float Combine(float a, float b, CombineMode modeA, CombineMode modeB);

class ContactTracker final : public b2ContactFilter, public b2ContactListener {
 public:
  // Contact points are reported at the depth of the plane, in world coordinates.
  ContactTracker(float planeDepth, const PlaneAxes& axes);

  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Every touch that ends is also told to `rule`, which needs to know where islands split.
  void ReportSeparationsTo(RestRule& rule) { restRule_ = &rule; }

  void SetImpactReporting(bool on) { reportImpacts_ = on; }
  ImpactReport TakeImpacts() { return std::exchange(impacts_, ImpactReport{}); }

  // Sends the enters and exits since the last delivery, in the order Box2D reported them. A pair that stopped and
  // started touching again in between (a collider rebuilt, a body teleported along) sends nothing; one that
  // started and stopped (a fast ball through a thin trigger, within the Box2D steps of one fixed step) sends both;
  // a pair whose collider was destroyed sends nothing.
  void Deliver();

 private:
  struct Key {
    const Collider* low;
    const Collider* high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Pair {
    Ref<Collider> a;  // the sides in the order Box2D first reported them
    Ref<Collider> b;
    int touching = 0;      // touching Box2D contacts between the two colliders
    bool trigger = false;  // whether those contacts involve a trigger
    bool entered = false;  // an enter was sent and its exit was not
    bool enteredAsTrigger = false;
    bool queued = false;
    bool touched = false;  // began touching since the last delivery
    // The first touch, as seen from a.
    glm::vec3 relativeVelocity{0.0f};
    std::array<ContactPoint, 2> contacts{};
    int contactCount = 0;
  };

  void RecordImpact(b2Contact& contact);
  void Snapshot(Pair& pair, b2Contact& contact, bool flipped);
  void SendEnter(const Pair& pair, Collider& a, Collider& b);
  void SendExit(const Pair& pair, Collider& a, Collider& b);

  float planeDepth_;
  PlaneAxes axes_;
  std::array<LayerMask, kLayerCount> matrix_;
  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Key> changed_;
  bool reportImpacts_ = false;
  ImpactReport impacts_;
  RestRule* restRule_ = nullptr;
};

}  // namespace engine::physics_detail
