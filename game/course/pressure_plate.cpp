/*
 * Compares the mass on the plate with the needed weight each fixed step and moves the gate towards
 * its open or closed place, by a bounded distance. Start must first accept the gate and record
 * where it stands closed.
 */
#include "game/course/pressure_plate.h"

#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/time/fixed_stepper.h"
#include "game/course/course_content.h"
#include "game/course/part_look.h"

namespace game {
namespace {}  // namespace

void PressurePlate::Start() {
  if (!gate) {
    RefusePart(*this, "PressurePlate", "gate", "names no object of the level");
    return;
  }
  if (engine::RigidBody* body = gate->object().GetComponent<engine::RigidBody>()) {
    body->isKinematic = true;  // the gate goes where the plate says, whatever presses on it
    body->useGravity = false;
  }
  // The gate's body is already kinematic here, so a gate whose plate is refused does not fall.
  if (!(glm::length(openOffset) > 1e-4f)) {
    RefusePart(*this, "PressurePlate", "openOffset", "is zero: the gate would never move");
    return;
  }
  closed_ = glm::vec2(gate->position());
  valid_ = true;
}

void PressurePlate::FixedUpdate() {
  if (!valid_ || !gate) return;
  const bool weighed = inside_.Mass() >= weight;
  if (weighed != weighed_) {
    weighed_ = weighed;
    Tint(object(), weighed ? kAccentLit : kAccent);
    Tint(gate->object(), weighed ? kAccentLit : kAccent);
  }
  // Measured from the closed place, not from the present one, so a change of weight midway simply
  // reverses the slide.
  const glm::vec2 target = closed_ + (weighed_ ? openOffset : glm::vec2(0.0f));
  const glm::vec3 here = gate->position();
  const glm::vec2 gap = target - glm::vec2(here);
  const float distance = glm::length(gap);
  const float reach = speed * engine::kFixedStep;
  // The last step is cut to the remaining gap, so the gate does not overshoot.
  const glm::vec2 step = distance <= reach ? gap : gap * (reach / distance);
  if (engine::RigidBody* body = gate->object().GetComponent<engine::RigidBody>(); body && body->simulated()) {
    // A zero gap sets zero velocity, which stops a gate that has arrived.
    body->SetVelocity({step.x / engine::kFixedStep, step.y / engine::kFixedStep, 0.0f});
  } else {
    gate->SetPosition({here.x + step.x, here.y + step.y, here.z});
  }
}

}  // namespace game
