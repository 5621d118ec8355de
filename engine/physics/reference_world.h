#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"

namespace engine {

// A bare Box2D world run with exactly the settings a PhysicsWorld uses (scale, iterations, substeps, continuous
// collision, sleeping, mass spread over area), holding bodies made directly rather than from a scene: the baseline
// against which benchmarks measure what the engine costs on top of Box2D. It takes world units, as the engine does.
class ReferenceWorld {
 public:
  explicit ReferenceWorld(PhysicsSettings settings = {});
  ~ReferenceWorld();
  ReferenceWorld(const ReferenceWorld&) = delete;
  ReferenceWorld& operator=(const ReferenceWorld&) = delete;

  void AddStaticBox(glm::vec2 center, glm::vec2 size, float degrees, const PhysicsMaterial& material = {});
  void AddBall(glm::vec2 center, float radius, float mass, bool bullet, const PhysicsMaterial& material = {});

  void Step(float seconds);

  int bodyCount() const;
  int awakeCount() const;

 private:
  struct Box2D;
  std::unique_ptr<Box2D> box2d_;
  PhysicsSettings settings_;
};

}  // namespace engine
