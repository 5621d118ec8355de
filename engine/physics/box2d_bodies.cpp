/*
 * Turns cut cross-sections into Box2D fixtures and works out the mass, reach and step count needed
 * to run the bodies. AddFixtures attaches shapes without mass, so SpreadMass must run after the
 * last fixture is in place. ReachOf measures from the centre of mass and so depends on that mass
 * being set. Shapes and speeds are in Box2D units here; SubstepsFor converts back to world units.
 */
#include "engine/physics/box2d_bodies.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/box2d_units.h"

namespace engine::physics_detail {

void WakeTouching(b2Body& body) {
  // Box2D also lists contacts whose bounding boxes merely overlap, so a close neighbour may wake
  // too.
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

float AngleOf(const glm::quat& rotation) {
  const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  if (x.x * x.x + x.y * x.y > 1e-12f) return std::atan2(x.y, x.x);
  // The x axis points along z: the y axis still shows the turn.
  const glm::vec3 y = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  // A turn by t takes the y axis to (-sin t, cos t), hence the swapped arguments: at 90 degrees y
  // is (-1, 0) and atan2(1, 0) gives 90 degrees back.
  return std::atan2(-y.x, y.y);
}

glm::mat4 BodyFrame(const glm::vec3& position, float angle, float depth) {
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(position.x, position.y, depth));
  return glm::rotate(at, angle, glm::vec3(0.0f, 0.0f, 1.0f));
}

std::vector<b2Fixture*> AddFixtures(b2Body& body, const Section& section, const PhysicsMaterial& material,
                                    bool isSensor, int layer, std::uintptr_t userData) {
  b2FixtureDef def;
  def.filter.groupIndex = static_cast<int16>(layer);
  def.userData.pointer = userData;
  def.isSensor = isSensor;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  // With zero density, CreateFixture does not recompute the body's mass for each shape.
  def.density = 0.0f;
  std::vector<b2Fixture*> fixtures;
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    fixtures.push_back(body.CreateFixture(&def));
  };
  for (const b2CircleShape& shape : section.circles) add(shape);
  for (const b2PolygonShape& shape : section.polygons) add(shape);
  for (const b2EdgeShape& shape : section.edges) add(shape);
  return fixtures;
}

void SetLayer(b2Fixture& fixture, int layer) {
  b2Filter filter = fixture.GetFilterData();
  filter.groupIndex = static_cast<int16>(layer);
  fixture.SetFilterData(filter);  // refilters its contacts
}

void SpreadMass(b2Body& body, float mass) {
  float area = 0.0f;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (fixture->IsSensor()) continue;
    b2MassData unit;
    // At density 1 the mass equals the area. Solid areas of 1 and 3 with a mass of 8 give density
    // 2, so the parts weigh 2 and 6.
    fixture->GetShape()->ComputeMass(&unit, 1.0f);
    area += unit.mass;
  }
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    fixture->SetDensity(fixture->IsSensor() || area <= 0.0f ? 0.0f : mass / area);
  // SetDensity alone leaves the body's mass unchanged.
  body.ResetMassData();
  // Edges and sensors have no area to carry the mass, so it sits at the body's origin; zero
  // inertia means torques cannot turn the body.
  if (area <= 0.0f) {
    b2MassData data;
    data.mass = mass;
    data.center.SetZero();
    data.I = 0.0f;
    body.SetMassData(&data);
  }
}

float ReachOf(const b2Body& body) {
  const b2Vec2 center = body.GetLocalCenter();
  float reach = 0.0f;
  for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    const b2Shape& shape = *fixture->GetShape();
    switch (shape.GetType()) {
      case b2Shape::e_circle:
        // A circle spinning about its own centre sweeps nothing new, so only its offset counts.
        reach = std::max(reach, (static_cast<const b2CircleShape&>(shape).m_p - center).Length());
        break;
      case b2Shape::e_polygon: {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        for (int32 i = 0; i < polygon.m_count; ++i)
          reach = std::max(reach, (polygon.m_vertices[i] - center).Length() + polygon.m_radius);
        break;
      }
      case b2Shape::e_edge: {
        const auto& edge = static_cast<const b2EdgeShape&>(shape);
        reach = std::max({reach, (edge.m_vertex1 - center).Length(), (edge.m_vertex2 - center).Length()});
        break;
      }
      default: break;
    }
  }
  return reach;
}

int SubstepsFor(const PhysicsSettings& settings, float seconds, float fastest, float fastestNotRound) {
  // Written as a negation so that NaN, like zero or less, falls back to the fixed count.
  if (!(settings.maxTravel > 0.0f)) return settings.substeps;
  // Worst case: the two fastest meet head on. Speeds 40 and 8 over 0.02 s close 48 / 4 * 0.02 =
  // 0.24 world units; with maxTravel 0.1 that needs 3 steps.
  const float closing = (fastest + fastestNotRound) / kScale * seconds;
  const int needed = static_cast<int>(std::ceil(closing / settings.maxTravel));
  return std::clamp(needed, settings.substeps, settings.maxSubsteps);
}

}  // namespace engine::physics_detail
