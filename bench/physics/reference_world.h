#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_world.h"

namespace bench {

// A bare Box2D world holding the bodies a PhysicsWorld would make for a scene of static boxes and balls, made
// directly rather than from a scene: the baseline against which benchmarks measure what the engine costs on top
// of Box2D. It uses the engine's settings, geometry, material mixing and mass spreading, and builds its bodies at
// the first step in the engine's order, so that both run exactly the same simulation. World units, as the engine.
class ReferenceWorld {
 public:
  explicit ReferenceWorld(engine::PhysicsSettings settings = {});
  ~ReferenceWorld();
  ReferenceWorld(const ReferenceWorld&) = delete;
  ReferenceWorld& operator=(const ReferenceWorld&) = delete;

  // As a BoxCollider of `size` on an object at (center, plane depth) turned `degrees` about z, with no rigid body.
  void AddStaticBox(glm::vec2 center, glm::vec3 size, float degrees);
  // As a SphereCollider on an object at (center, plane depth) with a default RigidBody of `mass`.
  void AddBall(glm::vec2 center, float radius, float mass);

  void Step(float seconds);
  // How long Box2D took over the last Step, by its own profile, as PhysicsWorld::box2dMilliseconds.
  float box2dMilliseconds() const;

  int awakeCount() const;
  // In the order they were added.
  std::vector<glm::vec2> ballPositions() const;

 private:
  struct Box2D;
  std::unique_ptr<Box2D> box2d_;
};

}  // namespace bench
