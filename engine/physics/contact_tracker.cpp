/*
 * Turns Box2D's contact callbacks into enter and exit notifications between colliders. The
 * callbacks set a contact's friction and restitution, count the touching contacts of each collider
 * pair that has a listener, and queue the pairs that changed. They call no handlers, because
 * Box2D's world is locked during a step and a handler may alter bodies. Deliver, which has to run
 * outside the step, compares each queued pair's count with what its listeners were last told and
 * calls the handlers on both sides. The layer matrix and the impact report do not depend on that
 * queue.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <functional>

#include "engine/physics/box2d_bodies.h"
#include "engine/physics/box2d_units.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/simulation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::physics_detail {
namespace {

const PhysicsMaterial& MaterialOf(const ColliderSlot& slot) {
  static const PhysicsMaterial kDefault;
  return slot.built.material ? *slot.built.material : kDefault;
}

// Whether a touch of this collider can be heard: the handlers Notify calls are on its object and its body's.
bool Heard(const ColliderSlot& slot) {
  return slot.collider->object().handlesContacts() || (slot.body && slot.body->object->handlesContacts());
}

// Calls `handler` on every enabled component of the collider's object and, when the collider belongs to a rigid
// body on another object, of that object too. Handlers may change the scene: the lists are walked by index and
// every target is checked again before each call.
void Notify(Collider& collider, const char* what, const std::function<void(Component&)>& handler) {
  // A handler on the first object may destroy the collider; self is then null and the body's
  // object is skipped.
  Ref<Collider> self(collider);
  SceneObject* objects[2] = {&collider.object(), nullptr};
  if (RigidBody* body = collider.attachedRigidbody(); body && &body->object() != objects[0])
    objects[1] = &body->object();
  for (SceneObject* object : objects) {
    if (!object || !self) continue;
    Ref<SceneObject> target(object);
    // The size is read anew on each round, so components a handler adds are reached too; target is
    // tested first because a handler may destroy the object.
    for (std::size_t i = 0; target && i < object->components().size(); ++i) {
      Component& component = *object->components()[i];
      if (!component.isActiveAndEnabled()) continue;
      World::Guarded(component, what, [&] { handler(component); });
    }
  }
}

// The stored touch is as side a sees it, so an enter passes a normalSign of 1 for a and -1 for b:
// a normal of (0, 1, 0) and a velocity of (2, 0, 0) reach b as (0, -1, 0) and (-2, 0, 0).
Collision ViewFrom(Collider& self, Collider& other, glm::vec3 relativeVelocity,
                   const std::array<ContactPoint, 2>& points, int count, float normalSign) {
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = other.attachedRigidbody();
  collision.thisCollider = &self;
  collision.relativeVelocity = relativeVelocity * normalSign;
  collision.contactCount = count;
  for (int i = 0; i < count; ++i) {
    collision.contacts[i].point = points[i].point;
    collision.contacts[i].normal = points[i].normal * normalSign;
  }
  return collision;
}

}  // namespace

float Combine(float a, float b, CombineMode modeA, CombineMode modeB) {
  // When the materials disagree, the mode with the larger enum value wins, so the order of
  // CombineMode's values is part of the behaviour. Frictions 0.6 and 0.2 give 0.4 under Average
  // and 0.12 under Multiply.
  switch (std::max(modeA, modeB)) {
    case CombineMode::Average: return (a + b) * 0.5f;
    case CombineMode::Minimum: return std::min(a, b);
    case CombineMode::Multiply: return a * b;
    case CombineMode::Maximum: return std::max(a, b);
  }
  return a;
}

std::size_t ContactTracker::KeyHash::operator()(const Key& key) const {
  const std::size_t low = std::hash<const void*>()(key.low);
  const std::size_t high = std::hash<const void*>()(key.high);
  return low ^ (high + 0x9e3779b97f4a7c15ull + (low << 6) + (low >> 2));
}

ContactTracker::ContactTracker(float planeDepth, const PlaneAxes& axes) : planeDepth_(planeDepth), axes_(axes) {
  matrix_.fill(kAllLayers);
}

// Both rows are written to keep the matrix symmetric, since LayersCollide reads one row only: for
// layers 2 and 5, bit 5 of row 2 and bit 2 of row 5. Layers index the array unchecked and must lie
// within 0 .. kLayerCount - 1.
void ContactTracker::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (collide) {
    matrix_[layerA] |= LayerBit(layerB);
    matrix_[layerB] |= LayerBit(layerA);
  } else {
    matrix_[layerA] &= ~LayerBit(layerB);
    matrix_[layerB] &= ~LayerBit(layerA);
  }
}

bool ContactTracker::LayersCollide(int layerA, int layerB) const { return (matrix_[layerA] & LayerBit(layerB)) != 0; }

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return LayersCollide(LayerOf(*fixtureA), LayerOf(*fixtureB));
}

void ContactTracker::BeginContact(b2Contact* contact) {
  ColliderSlot& slotA = SlotOf(*contact->GetFixtureA());
  ColliderSlot& slotB = SlotOf(*contact->GetFixtureB());
  const PhysicsMaterial& materialA = MaterialOf(slotA);
  const PhysicsMaterial& materialB = MaterialOf(slotB);
  // These replace the values Box2D mixed itself and last as long as the contact. They are set
  // before the listener test below, so pairs nobody listens to get them too.
  contact->SetFriction(
      Combine(materialA.friction, materialB.friction, materialA.frictionCombine, materialB.frictionCombine));
  contact->SetRestitution(
      Combine(materialA.bounciness, materialB.bounciness, materialA.bounceCombine, materialB.bounceCombine));

  if (reportImpacts_ && !contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor())
    RecordImpact(*contact);

  // Most touches are ball on ball, and nobody listens to them: only pairs with a listener are kept and delivered.
  if (!Heard(slotA) && !Heard(slotB)) return;
  Collider* a = slotA.collider;
  Collider* b = slotB.collider;
  // Sorting by address gives one key whichever fixture Box2D names first; std::less orders
  // unrelated pointers, which a plain < does not guarantee.
  const Key key{std::min(a, b, std::less<>()), std::max(a, b, std::less<>())};
  // A new entry has null refs, so the test below fills it in as well.
  Pair& pair = pairs_[key];
  // A pair left behind by a destroyed collider whose address has been reused starts afresh.
  if (!pair.a || !pair.b) pair = Pair{Ref<Collider>(a), Ref<Collider>(b)};
  // Colliders made of several fixtures can touch through several contacts. The first one, 0 to 1,
  // goes on; a second, 1 to 2, is merely counted.
  if (pair.touching++ > 0) return;
  pair.touched = true;
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  // Taken now, before the solver changes the velocities. The last argument is true when fixture A
  // belongs to the pair's side b.
  if (!pair.trigger) Snapshot(pair, *contact, pair.a.get() != a);
  if (!pair.queued) {
    pair.queued = true;
    changed_.push_back(key);
  }
}

void ContactTracker::EndContact(b2Contact* contact) {
  if (restRule_) restRule_->Separated(*contact);
  Collider* a = SlotOf(*contact->GetFixtureA()).collider;
  Collider* b = SlotOf(*contact->GetFixtureB()).collider;
  const Key key{std::min(a, b, std::less<>()), std::max(a, b, std::less<>())};
  auto it = pairs_.find(key);
  // A touch that began with no listener has no entry, so its end is ignored and the count cannot
  // drop below zero.
  if (it == pairs_.end() || it->second.touching == 0) return;
  Pair& pair = it->second;
  // A pair already queued needs no second key: Deliver reads the count as it stands then.
  if (--pair.touching > 0 || pair.queued) return;
  pair.queued = true;
  changed_.push_back(key);
}

void ContactTracker::RecordImpact(b2Contact& contact) {
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const b2Vec2 at =
      contact.GetManifold()->pointCount > 0 ? manifold.points[0] : contact.GetFixtureA()->GetBody()->GetPosition();
  const b2Vec2 relative = contact.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                          contact.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
  // The closing speed along the normal goes through FromBox2D to return to world units: -8 becomes
  // -2, and abs drops the sign, which depends on fixture order.
  const float speed = std::abs(FromBox2D(b2Vec2(b2Dot(relative, manifold.normal), 0.0f)).x);
  ++impacts_.count;
  if (speed > impacts_.strongestSpeed) {
    impacts_.strongestSpeed = speed;
    impacts_.point = axes_.Swap(glm::vec3(FromBox2D(at), planeDepth_));
  }
}

void ContactTracker::Snapshot(Pair& pair, b2Contact& contact, bool flipped) {
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const int count = std::min(contact.GetManifold()->pointCount, 2);
  const b2Body& bodyA = *contact.GetFixtureA()->GetBody();
  const b2Body& bodyB = *contact.GetFixtureB()->GetBody();
  // Box2D's normal points from its fixture A to B; seen from A the push is the other way.
  const float sign = flipped ? 1.0f : -1.0f;
  const glm::vec2 normal = glm::vec2(manifold.normal.x, manifold.normal.y) * sign;
  b2Vec2 velocityA = bodyA.GetLinearVelocity();
  b2Vec2 velocityB = bodyB.GetLinearVelocity();
  // Velocity at the contact point includes the body's spin, which the velocity of its centre
  // leaves out.
  if (count > 0) {
    velocityA = bodyA.GetLinearVelocityFromWorldPoint(manifold.points[0]);
    velocityB = bodyB.GetLinearVelocityFromWorldPoint(manifold.points[0]);
  }
  const glm::vec2 relative = FromBox2D(flipped ? velocityB - velocityA : velocityA - velocityB);
  pair.relativeVelocity = axes_.Swap(glm::vec3(relative, 0.0f));
  pair.contactCount = count;
  for (int i = 0; i < count; ++i) {
    pair.contacts[i].point = axes_.Swap(glm::vec3(FromBox2D(manifold.points[i]), planeDepth_));
    pair.contacts[i].normal = axes_.Swap(glm::vec3(normal, 0.0f));
  }
}

void ContactTracker::SendEnter(const Pair& pair, Collider& a, Collider& b) {
  Ref<Collider> refA(a);
  Ref<Collider> refB(b);
  if (pair.trigger) {
    Notify(a, "OnTriggerEnter", [&](Component& c) {
      if (refB) c.OnTriggerEnter(b);
    });
    if (refA)
      Notify(b, "OnTriggerEnter", [&](Component& c) {
        if (refA) c.OnTriggerEnter(a);
      });
    return;
  }
  const Collision seenByA = ViewFrom(a, b, pair.relativeVelocity, pair.contacts, pair.contactCount, 1.0f);
  Notify(a, "OnCollisionEnter", [&](Component& c) {
    if (refB) c.OnCollisionEnter(seenByA);
  });
  // Checked before the second view is built, because ViewFrom reads both colliders and side a's
  // handlers may have destroyed either.
  if (!refA || !refB) return;
  const Collision seenByB = ViewFrom(b, a, pair.relativeVelocity, pair.contacts, pair.contactCount, -1.0f);
  Notify(b, "OnCollisionEnter", [&](Component& c) {
    if (refA) c.OnCollisionEnter(seenByB);
  });
}

void ContactTracker::SendExit(const Pair& pair, Collider& a, Collider& b) {
  Ref<Collider> refA(a);
  Ref<Collider> refB(b);
  // Goes by how the enter was sent, not by pair.trigger, so a collider that has switched between
  // solid and trigger still gets the matching exit.
  if (pair.enteredAsTrigger) {
    Notify(a, "OnTriggerExit", [&](Component& c) {
      if (refB) c.OnTriggerExit(b);
    });
    if (refA)
      Notify(b, "OnTriggerExit", [&](Component& c) {
        if (refA) c.OnTriggerExit(a);
      });
    return;
  }
  const Collision seenByA = ViewFrom(a, b, glm::vec3(0.0f), {}, 0, 1.0f);
  Notify(a, "OnCollisionExit", [&](Component& c) {
    if (refB) c.OnCollisionExit(seenByA);
  });
  if (!refA || !refB) return;
  const Collision seenByB = ViewFrom(b, a, glm::vec3(0.0f), {}, 0, 1.0f);
  Notify(b, "OnCollisionExit", [&](Component& c) {
    if (refA) c.OnCollisionExit(seenByB);
  });
}

void ContactTracker::Deliver() {
  // Handlers may start or end contacts (deactivating a ball, say); those wait for the next delivery.
  std::vector<Key> changed;
  changed.swap(changed_);
  for (const Key& key : changed) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Pair& pair = it->second;
    // Cleared before any handler runs, so that a change made by a handler queues the pair again.
    pair.queued = false;
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // Copied before handlers run, so the three steps below judge the same state even if a handler
    // changes the count.
    const bool touching = pair.touching > 0;
    const bool touched = pair.touched;
    pair.touched = false;
    if (!a || !b) {
      if (!touching) pairs_.erase(key);
      continue;
    }
    // Pair references stay valid while handlers run: the map is only added to, and only this loop erases.
    if (pair.entered && (!touching || pair.enteredAsTrigger != pair.trigger)) {
      pair.entered = false;
      SendExit(pair, *a, *b);
    }
    // A pair that was entered, then ended, began and ended again before this delivery passes
    // through all three steps: exit, enter, exit. The refs are tested again because the exit
    // handlers may have destroyed a collider.
    if ((touching || touched) && !pair.entered && pair.a && pair.b) {
      pair.entered = true;
      pair.enteredAsTrigger = pair.trigger;
      SendEnter(pair, *a, *b);
    }
    if (!touching && pair.entered && pair.a && pair.b) {
      pair.entered = false;
      SendExit(pair, *a, *b);
    }
    // Reads the live count and flag, not the copies: a pair that a handler started or queued must
    // stay for the next delivery.
    if (!pair.entered && pair.touching == 0 && !pair.queued) pairs_.erase(key);
  }
}

}  // namespace engine::physics_detail
