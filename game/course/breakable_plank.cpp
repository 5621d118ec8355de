/*
 * Counts ball contacts against `hits`: each one before the last re-tints the plank, and the last
 * deactivates its object.
 */
#include "game/course/breakable_plank.h"

#include <glm/common.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "game/course/bodies_inside.h"
#include "game/course/part_look.h"

namespace game {
namespace {

constexpr glm::vec4 kWorn{0.42f, 0.38f, 0.48f, 1.0f};  // near the course's grey: about to give way

}  // namespace

void BreakablePlank::Start() { ShowWear(); }

void BreakablePlank::ShowWear() {
  // Wear is spread over the hits the plank survives: with `hits` 3 it shows 0, 0.5, then 1, and
  // the third contact breaks it. `hits` 1 would divide by zero.
  const float spent = hits > 1 ? static_cast<float>(taken_) / static_cast<float>(hits - 1) : 0.0f;
  Tint(object(), glm::mix(kAccentLit, kWorn, glm::clamp(spent, 0.0f, 1.0f)));
}

void BreakablePlank::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !IsBall(*collision.collider) || taken_ >= hits) return;
  if (++taken_ < hits) {
    ShowWear();
    return;
  }
  object().SetActive(false);
}

}  // namespace game
