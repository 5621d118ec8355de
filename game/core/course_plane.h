#pragma once
// The depth of the course plane, where balls and line solids move.

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/core/course_plane_depth.h"

namespace game {

// The engine's physics runs on the course plane unless told otherwise.
static_assert(engine::PhysicsSettings{}.planeDepth == kCoursePlaneDepth,
              "the physics' default plane is the course plane of content/Settings/course.json");

// The course plane's z: the plane depth of the world's physics settings (kCoursePlaneDepth in a world without
// physics). Every placement of a ball or a line solid uses it.
inline float CoursePlaneZ(engine::World& world) {
  const engine::PhysicsWorld* physics = world.services().Get<engine::PhysicsWorld>();
  return physics ? physics->settings().planeDepth : kCoursePlaneDepth;
}

}  // namespace game
