/*
 * Holds a body on a pin by freezing its position and limiting its turn, then leaves the motion to
 * the physics. Start sets this up once and notes the starting angle; each fixed step only compares
 * the present angle with it to choose the accent.
 */
#include "game/course/lever.h"

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "game/course/course_content.h"
#include "game/course/part_look.h"

namespace game {
namespace {

constexpr float kPushedDegrees = 4.0f;  // beyond this the lever reads as pushed, not as settling on its pin

}  // namespace

void Lever::Start() {
  startAngle_ = transform().eulerAngles().z;
  engine::RigidBody* body = object().GetComponent<engine::RigidBody>();
  if (!body || body->isKinematic) {
    RefusePart(*this, "Lever", "RigidBody", "is needed on its object, not kinematic: the pin holds a free body");
    return;
  }
  // The negated form also refuses a NaN limit.
  if (!(minAngle <= 0.0f && 0.0f <= maxAngle)) {
    RefusePart(*this, "Lever", "minAngle",
               "and maxAngle must hold its starting angle (min <= 0 <= max); it has " + std::to_string(minAngle) +
                   " and " + std::to_string(maxAngle));
    body->isKinematic = true;  // stands still rather than fall off the course
    return;
  }
  body->freezePositionX = true;
  body->freezePositionY = true;
  body->limitTurn = true;
  body->turnMin = minAngle;
  body->turnMax = maxAngle;
  pinned_ = true;
}

float Lever::Turned() const {
  // Takes the shorter way round, so crossing 0 does no harm: from 350 to 10 the difference is
  // -340, which becomes 20.
  return static_cast<float>(std::remainder(transform().eulerAngles().z - startAngle_, 360.0));
}

void Lever::FixedUpdate() {
  if (!pinned_) return;
  const bool pushed = std::abs(Turned()) > kPushedDegrees;
  if (pushed == lit_) return;
  lit_ = pushed;
  Tint(object(), lit_ ? kAccentLit : kAccent);
}

}  // namespace game
