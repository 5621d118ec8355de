/*
 * Applies an even wind to the balls gathered by the trigger and spins the blades to match, once
 * per fixed step. Start judges the force a single time, and until it has accepted it FixedUpdate
 * does nothing.
 */
#include "game/course/fan.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "engine/time/fixed_stepper.h"
#include "game/course/course_content.h"
#include "game/course/part_look.h"

namespace game {
namespace {

constexpr float kBladeDegreesPerPush = 60.0f;  // blade turn per second for each unit/s² of wind
constexpr float kStrongestWind = 100.0f;       // beyond this a ball crosses the screen within a step or two

}  // namespace

void Fan::Start() {
  const float strength = glm::length(force);
  // Negated so that a NaN length is refused as well, not just one above the limit.
  if (!(strength <= kStrongestWind)) {
    RefusePart(*this, "Fan", "force",
               "is " + std::to_string(strength) + " units/s²; a fan blows at most " + std::to_string(kStrongestWind));
    return;
  }
  valid_ = true;
}

void Fan::FixedUpdate() {
  if (!valid_) return;
  const auto& balls = inside_.Current();
  // Multiplying by the mass makes the acceleration the same for every ball.
  for (const auto& ball : balls) ball->AddForce(glm::vec3(force * ball->mass, 0.0f));
  if (const bool lit = !balls.empty(); lit != lit_) {
    lit_ = lit;
    Tint(object(), lit ? kAccentLit : kAccent);
  }
  const float turn = glm::length(force) * kBladeDegreesPerPush * engine::kFixedStep;
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::Transform& blade = *transform().GetChild(i);
    if (!blade.object().name().starts_with("Blade")) continue;
    glm::vec3 euler = blade.localEulerAngles();
    // Keeps the angle within -180 to 180, so it stays precise however long the fan runs: 170 + 20
    // becomes -170.
    euler.z = static_cast<float>(std::remainder(euler.z + turn, 360.0));
    blade.SetLocalEulerAngles(euler);
  }
}

}  // namespace game
