/*
 * Records boxes and balls as plain data and turns them into Box2D bodies when the first Step runs.
 * Each Step then picks a substep count from the fastest awake ball, advances the world that many
 * times and applies the rest rule once at the end. The nested struct holds all the state and is
 * also the world's contact listener, so material mixing and separation handling happen inside the
 * world's own step. Shapes must be added before the first Step, because bodies are built only
 * once.
 */
#include "bench/physics/reference_world.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box2d_bodies.h"
#include "engine/physics/box2d_units.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/cross_section.h"
#include "engine/physics/rest_rule.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"

namespace bench {

using namespace engine;
using namespace engine::physics_detail;

namespace {

// A root object at `position` turned `degrees` about z, as Transform holds it and computes its matrix.
struct Placement {
  Placement(glm::vec3 position, float degrees)
      : position(position),
        rotation(Transform::EulerToQuat({0.0f, 0.0f, degrees})),
        localToWorld(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(1.0f))) {}

  glm::vec3 position;
  // Must stay declared before localToWorld: members are initialised in declaration order, and the
  // matrix is computed from this one.
  glm::quat rotation;
  glm::mat4 localToWorld;
};

}  // namespace

struct ReferenceWorld::Box2D final : b2ContactListener {
  explicit Box2D(const PhysicsSettings& settings) : settings(settings), restRule(settings, RestStateOf) {}

  // Only the balls can rest: the anchor and the boxes are static.
  static RestState& RestStateOf(b2Body& body) { return *reinterpret_cast<RestState*>(body.GetUserData().pointer); }

  // The engine's material mixing, for the default combine modes.
  void BeginContact(b2Contact* contact) override {
    // Box2D itself would mix friction by geometric mean and take the larger restitution. Values
    // set on a contact persist while it exists, so setting them once as touching begins is enough.
    const b2Fixture& a = *contact->GetFixtureA();
    const b2Fixture& b = *contact->GetFixtureB();
    contact->SetFriction(Combine(a.GetFriction(), b.GetFriction(), CombineMode::Average, CombineMode::Average));
    contact->SetRestitution(
        Combine(a.GetRestitution(), b.GetRestitution(), CombineMode::Average, CombineMode::Average));
  }

  void EndContact(b2Contact* contact) override { restRule.Separated(*contact); }

  // The engine's order: the anchor of position locks, the rigid bodies, the colliders (each making a static body
  // when it has no rigid body), the masses.
  void Build() {
    built = true;
    b2BodyDef anchor;
    // Has no fixtures and touches nothing, but it takes the first place in the world's body list.
    world.CreateBody(&anchor);
    // Sized in full before any body is made, since bodies keep raw pointers to the elements and a
    // later growth would move them.
    rest.resize(balls.size());
    for (const Ball& ball : balls) {
      const Placement at(glm::vec3(ball.center, settings.planeDepth), 0.0f);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = ToBox2D(glm::vec2(at.position));
      def.angle = AngleOf(at.rotation);
      // ballBodies has not grown yet, so its size is this ball's index: the third ball sees size 2
      // and gets rest[2].
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rest[ballBodies.size()]);
      ballBodies.push_back(world.CreateBody(&def));
    }
    for (const Box& box : boxes) {
      const Placement at(glm::vec3(box.center, settings.planeDepth), box.degrees);
      // The type is left alone because a b2BodyDef is static by default.
      b2BodyDef def;
      def.position = ToBox2D(glm::vec2(at.position));
      def.angle = AngleOf(at.rotation);
      b2Body& body = *world.CreateBody(&def);
      BoxCollider collider;
      collider.size = box.size;
      // The inverse of the body's frame brings the collider into body space; without it the body's
      // position and angle would be applied to the shape twice.
      const glm::mat4 frame = BodyFrame(at.position, AngleOf(at.rotation), settings.planeDepth);
      AddFixtures(body, CutSection(collider, glm::inverse(frame) * at.localToWorld, true), PhysicsMaterial{}, false, 0,
                  0);
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const Placement at(glm::vec3(balls[i].center, settings.planeDepth), 0.0f);
      SphereCollider collider;
      collider.radius = balls[i].radius;
      const glm::mat4 frame = BodyFrame(at.position, AngleOf(at.rotation), at.position.z);
      AddFixtures(*ballBodies[i], CutSection(collider, glm::inverse(frame) * at.localToWorld, false), PhysicsMaterial{},
                  false, 0, 0);
    }
    // Comes after the fixtures, because Box2D recomputes a body's mass as fixtures with density
    // are added.
    for (std::size_t i = 0; i < balls.size(); ++i) SpreadMass(*ballBodies[i], balls[i].mass);
  }

  struct Box {
    glm::vec2 center;
    glm::vec3 size;
    float degrees;
  };
  struct Ball {
    glm::vec2 center;
    float radius;
    float mass;
  };

  PhysicsSettings settings;
  b2World world{ToBox2D({0.0f, -9.81f})};
  std::vector<Box> boxes;
  std::vector<Ball> balls;
  // Owned by the world; entry i belongs to balls[i]. Empty until Build.
  std::vector<b2Body*> ballBodies;
  std::vector<RestState> rest;  // one per ball
  RestRule restRule;
  bool built = false;
  float milliseconds = 0.0f;
};

ReferenceWorld::ReferenceWorld(PhysicsSettings settings) : box2d_(std::make_unique<Box2D>(settings)) {
  box2d_->settings.velocityIterations = std::max(1, settings.velocityIterations);
  box2d_->settings.positionIterations = std::max(1, settings.positionIterations);
  box2d_->settings.substeps = std::max(1, settings.substeps);
  // Compared with the already clamped substeps, so the upper limit is never below the lower: 4 and
  // 2 become 4 and 4, 0 and 0 become 1 and 1.
  box2d_->settings.maxSubsteps = std::max(box2d_->settings.substeps, settings.maxSubsteps);
  // The world keeps this raw pointer, which stays valid because the struct lives on the heap and
  // owns the world.
  box2d_->world.SetContactListener(box2d_.get());
  box2d_->world.SetAllowSleeping(true);
  box2d_->world.SetContinuousPhysics(settings.continuous);
}

ReferenceWorld::~ReferenceWorld() = default;

void ReferenceWorld::AddStaticBox(glm::vec2 center, glm::vec3 size, float degrees) {
  box2d_->boxes.push_back({center, size, degrees});
}

void ReferenceWorld::AddBall(glm::vec2 center, float radius, float mass) {
  box2d_->balls.push_back({center, radius, mass});
}

void ReferenceWorld::Step(float seconds) {
  if (!box2d_->built) box2d_->Build();
  const PhysicsSettings& settings = box2d_->settings;
  // Balls are round: only the fastest of them counts.
  float fastest = 0.0f;
  for (const b2Body* body : box2d_->ballBodies) {
    if (body->IsAwake()) fastest = std::max(fastest, body->GetLinearVelocity().Length());
  }
  const int substeps = SubstepsFor(settings, seconds, fastest, 0.0f);
  const float substep = seconds / static_cast<float>(substeps);
  box2d_->milliseconds = 0.0f;
  for (int i = 0; i < substeps; ++i) {
    box2d_->world.Step(substep, settings.velocityIterations, settings.positionIterations);
    // The profile covers only the latest world step, so the substeps are summed.
    box2d_->milliseconds += box2d_->world.GetProfile().step;
  }
  // Runs once with the whole duration, not per substep.
  box2d_->restRule.Apply(box2d_->world, seconds);
}

float ReferenceWorld::box2dMilliseconds() const { return box2d_->milliseconds; }

// Zero before the first Step, when no bodies exist yet.
int ReferenceWorld::awakeCount() const {
  int awake = 0;
  for (const b2Body* body : box2d_->ballBodies) awake += body->IsAwake() ? 1 : 0;
  return awake;
}

// Empty before the first Step, even if balls have been added.
std::vector<glm::vec2> ReferenceWorld::ballPositions() const {
  std::vector<glm::vec2> positions;
  for (const b2Body* body : box2d_->ballBodies) positions.push_back(FromBox2D(body->GetPosition()));
  return positions;
}

}  // namespace bench
