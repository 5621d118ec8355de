/*
 * Tracks which rigid bodies are inside a trigger. TriggerPart passes trigger events, filtered to
 * balls if asked, to Enter and Exit, which count colliders per body. Current prunes the entries
 * and refills the list that Balls and Mass walk.
 */
#include "game/course/bodies_inside.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

bool InPlay(const engine::RigidBody* body) {
  return body && body->isActiveAndEnabled() && body->object().activeInHierarchy() && !body->isKinematic;
}

}  // namespace

bool IsBall(const engine::Collider& collider) {
  const engine::RigidBody* body = collider.attachedRigidbody();
  return body && body->object().CompareTag("Player");
}

void BodiesInside::Enter(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidbody();
  if (!body) return;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.body.get() == body; });
  if (it == entries_.end()) {
    entries_.push_back({body, 1});
  } else {
    // A body with two colliders reaches 2 and stays inside until both have left.
    ++it->colliders;
  }
}

void BodiesInside::Exit(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidbody();
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.body.get() == body; });
  // A late exit for a body that Current has already dropped finds no entry and changes nothing.
  if (it != entries_.end() && --it->colliders <= 0) entries_.erase(it);
}

// The returned list is a member refilled on each call, so a reference kept across a later Current,
// Balls or Mass call sees the new contents.
const std::vector<engine::Ref<engine::RigidBody>>& BodiesInside::Current() {
  // A pooled ball may come back into play elsewhere before its exit is delivered: forget it as it goes.
  std::erase_if(entries_, [](const Entry& e) {
    const engine::RigidBody* body = e.body.get();
    return !body || !body->object().activeInHierarchy();
  });
  current_.clear();
  // Kinematic or disabled bodies are skipped but keep their entry, so they count again once back
  // in play without a new Enter.
  for (const Entry& e : entries_)
    if (InPlay(e.body.get())) current_.push_back(e.body);
  return current_;
}

int BodiesInside::Balls() {
  int balls = 0;
  for (const auto& body : Current())
    if (body->object().CompareTag("Player")) ++balls;
  return balls;
}

float BodiesInside::Mass() {
  float mass = 0.0f;
  for (const auto& body : Current()) mass += body->mass;
  return mass;
}

void TriggerPart::OnTriggerEnter(engine::Collider& other) {
  if (!ballsOnly_ || IsBall(other)) inside_.Enter(other);
}

void TriggerPart::OnTriggerExit(engine::Collider& other) {
  if (!ballsOnly_ || IsBall(other)) inside_.Exit(other);
}

}  // namespace game
