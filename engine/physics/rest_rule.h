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
  std::uint32_t visit = 0;  // the pass that last took it into an island
};

class RestRule {
 public:
  // Where a body's state is kept (its user data leads there).
  using StateOf = RestState& (*)(b2Body& body);

  RestRule(const PhysicsSettings& settings, StateOf stateOf);

  // After a fixed step of `seconds`: every island of touching bodies whose bodies have all rested for restTime
  // goes to sleep, which zeroes their velocities. What wakes them is Box2D's as ever (a touch, a move, a force).
  void Apply(b2World& world, float seconds);

 private:
  bool Resting(const b2Body& body, const RestState& state) const;
  bool Slow(const b2Body& body, const RestState& state) const;

  float linearTolerance_ = 0.0f;   // Box2D units per second, squared
  float angularTolerance_ = 0.0f;  // radians per second, squared
  float restTime_ = 0.0f;
  StateOf stateOf_;
  std::uint32_t visit_ = 0;
  std::vector<b2Body*> island_;  // scratch, kept to spare allocations
  std::vector<b2Body*> stack_;
};

}  // namespace engine::physics_detail
