/*
 * Puts whole islands of slow bodies to sleep after a fixed step. Apply first walks the world and
 * adds the step's time to the timer of each awake body that Slow accepts. If a timer has reached
 * the rest time, it then walks outwards from that body over contacts and joints, and the island
 * sleeps only when Resting holds for all its members. The timers live outside the rule and are
 * reached through stateOf_, so each non-static body must lead to a RestState.
 */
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

void RestRule::Apply(b2World& world, float seconds) {
  // Written as a negation so that a NaN rest time also turns the rule off.
  if (!(restTime_ > 0.0f)) return;
  bool anyResting = false;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() == b2_staticBody) continue;
    RestState& state = stateOf_(*body);
    if (!body->IsAwake() || !Slow(*body, state)) {
      // One fast step starts the count again from nothing.
      state.seconds = 0.0f;
      continue;
    }
    state.seconds += seconds;
    anyResting = anyResting || state.seconds >= restTime_;
  }
  if (!anyResting) return;

  // Islands as Box2D builds them: bodies joined by touching solid contacts and by joints, not through static ones.
  ++visit_;
  for (b2Body* seed = world.GetBodyList(); seed; seed = seed->GetNext()) {
    if (seed->GetType() == b2_staticBody || !seed->IsAwake()) continue;
    RestState& seedState = stateOf_(*seed);
    if (seedState.visit == visit_ || seedState.seconds < restTime_) continue;
    island_.clear();
    stack_.assign(1, seed);
    seedState.visit = visit_;
    bool rests = true;
    while (!stack_.empty()) {
      b2Body* body = stack_.back();
      stack_.pop_back();
      island_.push_back(body);
      // The walk goes on after a failure, so the whole island is marked and no later seed walks it
      // again.
      rests = rests && Resting(*body, stateOf_(*body));
      auto visit = [&](b2Body* other) {
        if (other->GetType() == b2_staticBody) return;
        RestState& state = stateOf_(*other);
        if (state.visit == visit_) return;
        // Marked when pushed, not when popped: a body reached over two edges enters the stack
        // once.
        state.visit = visit_;
        stack_.push_back(other);
      };
      for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (!contact.IsEnabled() || !contact.IsTouching() || contact.GetFixtureA()->IsSensor() ||
            contact.GetFixtureB()->IsSensor())
          continue;
        visit(edge->other);
      }
      for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) visit(edge->other);
    }
    if (!rests) continue;
    for (b2Body* body : island_) {
      body->SetAwake(false);
      stateOf_(*body).seconds = 0.0f;
    }
  }
}

}  // namespace engine::physics_detail
