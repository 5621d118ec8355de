#include "engine/physics/rest_rule.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/box2d_units.h"

namespace engine::physics_detail {

RestRule::RestRule(const PhysicsSettings& settings, StateOf stateOf)
    : linearTolerance_(settings.restSpeed * kScale * settings.restSpeed * kScale),
      angularTolerance_(glm::radians(settings.restAngularSpeed) * glm::radians(settings.restAngularSpeed)),
      restTime_(settings.restTime),
      stateOf_(stateOf) {}

bool RestRule::Resting(const b2Body& body, const RestState& state) const {
  // A sleeping body rests; Box2D wakes it, and the island it joins, when something touches it.
  return !body.IsAwake() || state.seconds >= restTime_;
}

bool RestRule::Slow(const b2Body& body, const RestState& state) const {
  const b2Vec2 velocity = body.GetLinearVelocity();
  const float angular = body.GetAngularVelocity();
  // A kinematic body goes where its velocity takes it, however slowly: it rests only when told to stop.
  if (body.GetType() == b2_kinematicBody) return velocity.x == 0.0f && velocity.y == 0.0f && angular == 0.0f;
  // The speed of the farthest point due to turning: reach 2 at 0.1 rad/s sweeps at 0.2, which must
  // pass the linear tolerance too.
  const float sweep = angular * state.reach;
  return velocity.LengthSquared() <= linearTolerance_ && angular * angular <= angularTolerance_ &&
         sweep * sweep <= linearTolerance_;
}

void RestRule::Separated(const b2Contact& contact) {
  const b2Fixture& a = *contact.GetFixtureA();
  const b2Fixture& b = *contact.GetFixtureB();
  if (a.IsSensor() || b.IsSensor()) return;
  for (b2Body* body : {const_cast<b2Fixture&>(a).GetBody(), const_cast<b2Fixture&>(b).GetBody()})
    if (body->GetType() != b2_staticBody) stateOf_(*body).separated = true;
}

void RestRule::Apply(b2World& world, float seconds) {
  if (!(restTime_ > 0.0f)) return;
  seeds_.clear();
  bool everyIsland = false;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() == b2_staticBody) continue;
    RestState& state = stateOf_(*body);
    const bool separated = state.separated;
    const bool wasAwake = state.awake;
    state.separated = false;
    state.awake = body->IsAwake();
    // Put to sleep by something else (Box2D's own rule, a script): the island it left awake may rest now.
    everyIsland = everyIsland || (wasAwake && !state.awake);
    if (!state.awake || !Slow(*body, state)) {
      state.seconds = 0.0f;
      continue;
    }
    const bool wasResting = state.seconds >= restTime_;
    state.seconds += seconds;
    if (state.seconds >= restTime_ && (!wasResting || separated)) seeds_.push_back(body);
  }
  if (everyIsland) {
    seeds_.clear();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
      if (body->GetType() != b2_staticBody && body->IsAwake() && stateOf_(*body).seconds >= restTime_)
        seeds_.push_back(body);
  }
  passStart_ = visit_;
  for (b2Body* seed : seeds_) Settle(*seed);
}

void RestRule::Settle(b2Body& seed) {
  RestState& seedState = stateOf_(seed);
  // Already in an island this pass: one that went to sleep, or one that moves.
  if (seedState.visit > passStart_) return;
  const std::uint64_t flood = ++visit_;
  island_.clear();
  stack_.assign(1, &seed);
  seedState.visit = flood;
  // Islands as Box2D builds them: bodies joined by touching solid contacts and by joints, not through static ones.
  auto join = [&](b2Body& other) {
    if (other.GetType() == b2_staticBody) return true;
    RestState& state = stateOf_(other);
    if (state.visit == flood) return true;
    if (state.visit > passStart_ || !Resting(other, state)) return false;
    state.visit = flood;
    stack_.push_back(&other);
    return true;
  };
  while (!stack_.empty()) {
    b2Body* body = stack_.back();
    stack_.pop_back();
    island_.push_back(body);
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
      const b2Contact& contact = *edge->contact;
      if (!contact.IsEnabled() || !contact.IsTouching() || contact.GetFixtureA()->IsSensor() ||
          contact.GetFixtureB()->IsSensor())
        continue;
      if (!join(*edge->other)) return;
    }
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
      if (!join(*edge->other)) return;
  }
  for (b2Body* body : island_) {
    body->SetAwake(false);
    RestState& state = stateOf_(*body);
    state.seconds = 0.0f;
    state.awake = false;
  }
}

}  // namespace engine::physics_detail
