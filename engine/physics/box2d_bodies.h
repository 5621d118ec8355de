#pragma once
// Internal to engine/physics: how the engine makes and runs its Box2D bodies, shared by the simulation and by
// the benchmarks' bare Box2D baseline (bench/physics/reference_world.h), so that both build the very same bodies.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/physics/cross_section.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

// Wakes every body that touches `body`: Box2D leaves them asleep when what carries them moves or goes away.
void WakeTouching(b2Body& body);

// Angle about z (radians) of a rotation.
float AngleOf(const glm::quat& rotation);

// The frame a Box2D body stands for: x, y of `position` and `angle` about z, at `depth`.
glm::mat4 BodyFrame(const glm::vec3& position, float angle, float depth);

// Adds the section's shapes to `body` as fixtures, without mass (SpreadMass gives it once they are all there).
// The fixtures carry their layer in their filter's group index (see LayerOf).
std::vector<b2Fixture*> AddFixtures(b2Body& body, const Section& section, const PhysicsMaterial& material,
                                    bool isSensor, int layer, std::uintptr_t userData);

// The layer a fixture acts on. Box2D's own filter is replaced, so nothing else reads the group index, and the
// filter sits in the fixture itself: the contact filter, asked for every pair the broad phase finds, need not
// follow the fixture's user data.
inline int LayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().groupIndex; }
void SetLayer(b2Fixture& fixture, int layer);

// Gives a dynamic body `mass`, spread over its solid fixtures in proportion to their area.
void SpreadMass(b2Body& body, float mass);

// Box2D steps for a fixed step of `seconds`, given the fastest body and the fastest one that is not round (Box2D
// units per second; see PhysicsSettings).
int SubstepsFor(const PhysicsSettings& settings, float seconds, float fastest, float fastestNotRound);

// How far the body's shapes reach from its centre of mass, not counting a circle's own radius: what sweeps when
// the body turns.
float ReachOf(const b2Body& body);

}  // namespace engine::physics_detail
