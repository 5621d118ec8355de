#pragma once
// The depth of the course plane, where balls and line solids move.

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace game {

// The course plane's z: the plane depth of the world's physics settings (of the defaults, -0.18, in a world
// without physics). Every placement of a ball or a line solid uses it.
inline float CoursePlaneZ(engine::World& world) {
  const engine::PhysicsWorld* physics = world.services().Get<engine::PhysicsWorld>();
  return physics ? physics->settings().planeDepth : engine::PhysicsSettings{}.planeDepth;
}

}  // namespace game
