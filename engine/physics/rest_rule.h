#pragma once
// Internal to engine/physics: the engine's own sleep rule, run after every fixed step by the simulation and by
// ReferenceWorld alike.
//
// Box2D puts an island of touching bodies to sleep once all of them have moved slower than its tolerance for half
// a second, but that tolerance is compiled into the library (0.0025 world units/s at our scale), and a pile of
// balls jitters above it for ever: one creeping ball keeps two thousand awake. The rule does what Box2D does with
// a tolerance of our choosing (PhysicsSettings::restSpeed, restAngularSpeed, restTime).

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

// What the rule keeps per body.
struct RestState {
  float seconds = 0.0f;     // how long the body has moved slower than the tolerance
  float reach = 0.0f;       // Box2D units its shapes reach beyond its centre, circles aside (ReachOf): a long bar
                            // turning slowly still sweeps its ends fast
  std::uint64_t visit = 0;  // the flood that last took it into an island
  bool separated = false;   // lost a touch since the last pass
  bool awake = false;       // as the last pass saw it
};

class RestRule {
 public:
  // Where a body's state is kept (its user data leads there).
  using StateOf = RestState& (*)(b2Body& body);

  RestRule(const PhysicsSettings& settings, StateOf stateOf);

  // After a fixed step of `seconds`: every island of touching bodies whose bodies have all rested for restTime
  // goes to sleep, which zeroes their velocities. What wakes them is Box2D's as ever (a touch, a move, a force).
  //
  // After each pass no island holding an awake body rests whole, so an island can only come to rest where a body
  // has just reached the rest time or where the island has just split. Only those bodies are flooded from; the
  // owner of the world's contact listener reports every touch that ends through Separated.
  void Apply(b2World& world, float seconds);
  // From the contact listener's EndContact (Box2D calls it also for touching contacts it destroys).
  void Separated(const b2Contact& contact);

 private:
  bool Resting(const b2Body& body, const RestState& state) const;
  bool Slow(const b2Body& body, const RestState& state) const;
  // Floods the island of a resting `seed` and puts it to sleep when every body in it rests; stops at the first
  // body that does not, or that an earlier flood of this pass found in a moving island.
  void Settle(b2Body& seed);

  float linearTolerance_ = 0.0f;   // Box2D units per second, squared
  float angularTolerance_ = 0.0f;  // radians per second, squared
  float restTime_ = 0.0f;
  StateOf stateOf_;
  std::uint64_t visit_ = 0;      // the last flood's number
  std::uint64_t passStart_ = 0;  // visit_ before this pass's first flood
  std::vector<b2Body*> seeds_;   // scratch, kept to spare allocations
  std::vector<b2Body*> island_;
  std::vector<b2Body*> stack_;
};

}  // namespace engine::physics_detail
