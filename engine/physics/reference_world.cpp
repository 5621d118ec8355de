/*
 * Runs a bare Box2D world of static boxes and balls, with no scene objects or components involved.
 * It shares the engine's unit scale and takes its iterations, substeps and continuous flag from
 * PhysicsSettings, while gravity is fixed at 9.81 downwards. Bodies are added first, then stepped
 * and counted.
 */
#include "engine/physics/reference_world.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "engine/physics/box2d_units.h"

namespace engine {

using physics_detail::kScale;
using physics_detail::ToBox2D;

struct ReferenceWorld::Box2D {
  b2World world{ToBox2D({0.0f, -9.81f})};
};

ReferenceWorld::ReferenceWorld(PhysicsSettings settings) : box2d_(std::make_unique<Box2D>()), settings_(settings) {
  box2d_->world.SetAllowSleeping(true);
  box2d_->world.SetContinuousPhysics(settings_.continuous);
}

ReferenceWorld::~ReferenceWorld() = default;

void ReferenceWorld::AddStaticBox(glm::vec2 center, glm::vec2 size, float degrees, const PhysicsMaterial& material) {
  b2BodyDef def;
  def.position = ToBox2D(center);
  def.angle = glm::radians(degrees);
  b2Body* body = box2d_->world.CreateBody(&def);
  b2PolygonShape box;
  // SetAsBox wants half extents, hence the 0.5.
  box.SetAsBox(size.x * 0.5f * kScale, size.y * 0.5f * kScale);
  b2FixtureDef fixture;
  // CreateFixture clones the shape, so pointing at a local is enough.
  fixture.shape = &box;
  fixture.friction = material.friction;
  fixture.restitution = material.bounciness;
  body->CreateFixture(&fixture);
}

void ReferenceWorld::AddBall(glm::vec2 center, float radius, float mass, bool bullet, const PhysicsMaterial& material) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToBox2D(center);
  def.bullet = bullet;
  b2Body* body = box2d_->world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = radius * kScale;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.friction = material.friction;
  fixture.restitution = material.bounciness;
  const float area = b2_pi * circle.m_radius * circle.m_radius;
  // Box2D derives mass from density times area, so dividing by the area gives back the requested
  // mass. A scaled radius of 0.5 has area 0.785; mass 2 then needs density 2.55. The radius must
  // be above zero.
  fixture.density = mass / area;
  body->CreateFixture(&fixture);
}

void ReferenceWorld::Step(float seconds) {
  // At least one step runs, which also keeps the division below from meeting zero. The count does
  // not grow with speed: maxSubsteps and maxTravel are not read.
  const int substeps = std::max(1, settings_.substeps);
  for (int i = 0; i < substeps; ++i)
    box2d_->world.Step(seconds / static_cast<float>(substeps), settings_.velocityIterations,
                       settings_.positionIterations);
}

int ReferenceWorld::bodyCount() const { return box2d_->world.GetBodyCount(); }

int ReferenceWorld::awakeCount() const {
  int awake = 0;
  for (const b2Body* body = box2d_->world.GetBodyList(); body; body = body->GetNext()) {
    // Static bodies are left out here, though bodyCount includes them.
    if (body->GetType() == b2_dynamicBody && body->IsAwake()) ++awake;
  }
  return awake;
}

}  // namespace engine
