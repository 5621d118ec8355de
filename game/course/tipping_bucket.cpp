/*
 * Counts the balls inside at each fixed step and turns the bucket by a bounded amount towards
 * upright or its tip angle. The tipping state outlasts the step, so a bucket that has begun to
 * pour goes on although its count falls below capacity.
 */
#include "game/course/tipping_bucket.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/time/fixed_stepper.h"
#include "game/course/course_content.h"
#include "game/course/part_look.h"

namespace game {
namespace {}  // namespace

void TippingBucket::Start() {
  if (std::abs(tipAngle) < 1.0f) {
    RefusePart(*this, "TippingBucket", "tipAngle", "is " + std::to_string(tipAngle) + ": a bucket must tip to pour");
    return;
  }
  if (engine::RigidBody* body = object().GetComponent<engine::RigidBody>()) {
    body->isKinematic = true;  // it turns as told, however full it is
    body->useGravity = false;
  }
  upright_ = transform().eulerAngles().z;
  valid_ = true;
}

void TippingBucket::FixedUpdate() {
  if (!valid_) return;
  const int balls = inside_.Balls();
  if (!tipping_ && balls >= capacity) tipping_ = true;
  // Both conditions matter: a bucket emptied midway still finishes its tip. The exact comparison
  // works because angle_ is set to the target itself on arrival.
  if (tipping_ && balls == 0 && angle_ == tipAngle) tipping_ = false;
  const float target = tipping_ ? tipAngle : 0.0f;
  const float reach = degreesPerSecond * engine::kFixedStep;
  // The clamp works in either direction; at 180 degrees per second, tipping to -120 takes about
  // two thirds of a second.
  const float next = angle_ + std::clamp(target - angle_, -reach, reach);
  const float turn = next - angle_;
  // Snaps away the rounding left by the steps, which the exact comparisons with tipAngle and 0
  // rely on.
  angle_ = std::abs(target - next) < 1e-4f ? target : next;
  engine::RigidBody* body = object().GetComponent<engine::RigidBody>();
  if (body && body->simulated()) {
    body->SetAngularVelocity(turn / engine::kFixedStep);
  } else {
    glm::vec3 euler = transform().eulerAngles();
    euler.z = upright_ + angle_;
    transform().SetEulerAngles(euler);
  }
  const bool lit = angle_ != 0.0f;
  if (lit != lit_) {
    lit_ = lit;
    Tint(object(), lit ? kAccentLit : kAccent);
  }
}

}  // namespace game
